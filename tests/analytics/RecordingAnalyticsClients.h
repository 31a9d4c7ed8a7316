/*
 * Turns calls to GameAnalytics and AppsFlyer into text and sends nothing. Both services write to
 * one list, so a test can check their order relative to each other. Besides the text it keeps the
 * error cap, which can be read back, and the attribution receiver, through which a test can call
 * the hub. There is no lock, so recording and Take() must not overlap between threads.
 */
#pragma once

// Service clients that write down every call the analytics hub makes, one line each, so a test
// can compare what the hub did with what it should have done.

#include <cstdio>
#include <string>
#include <vector>

#include "analytics/AnalyticsClients.h"

namespace analytics_test {

class RecordingAnalyticsClients final : public BrimoSDKSlim::AnalyticsClients {
public:
    std::vector<std::string> calls;
    // Not owned. It is null until AppsFlyerInit, survives Take(), and must not be used once the
    // hub behind it is destroyed.
    BrimoSDKSlim::IAppsFlyerConversionData* receiver = nullptr;

    void GameAnalyticsInitialize() override { calls.emplace_back("GA init"); }
    // The count is remembered as well as recorded, so the getter returns the cap last set.
    void GameAnalyticsSetMaxErrorCount(int count) override {
        maxErrors_ = count;
        calls.push_back("GA max errors " + std::to_string(count));
    }
    int GameAnalyticsMaxErrorCount() const override { return maxErrors_; }
    void GameAnalyticsDesignEvent(std::string_view eventId, std::optional<float> value) override {
        std::string line = "GA design " + std::string(eventId);
        // An absent value leaves the id alone on the line, while a value of 0 adds " 0", so the
        // two can be told apart.
        if (value) {
            char number[32];
            std::snprintf(number, sizeof number, " %g", static_cast<double>(*value));
            line += number;
        }
        calls.push_back(line);
    }
    void GameAnalyticsProgressionEvent(BrimoSDKSlim::GAProgressionStatus status,
                                       std::string_view progression01) override {
        // A status other than Complete or Fail is written as "Start".
        const char* name = status == BrimoSDKSlim::GAProgressionStatus::Complete ? "Complete"
                           : status == BrimoSDKSlim::GAProgressionStatus::Fail   ? "Fail"
                                                                                 : "Start";
        calls.push_back("GA progression " + std::string(name) + " " + std::string(progression01));
    }
    void GameAnalyticsLogEntry(std::string_view message, std::string_view stackTrace,
                               BrimoSDKSlim::GALogKind kind) override {
        calls.push_back("GA log entry " + std::string(message) + " | " + std::string(stackTrace) +
                        (kind == BrimoSDKSlim::GALogKind::Exception ? " | exception" : " | other"));
    }

    void AppsFlyerSetDebug(bool on) override {
        calls.push_back(std::string("AF debug ") + (on ? "on" : "off"));
    }
    void AppsFlyerInit(std::string_view devKey, std::string_view appId,
                       BrimoSDKSlim::IAppsFlyerConversionData* conversionReceiver) override {
        receiver = conversionReceiver;
        calls.push_back("AF init [" + std::string(devKey) + "] [" + std::string(appId) + "]");
    }
    void AppsFlyerStart() override { calls.emplace_back("AF start"); }
    void AppsFlyerSendEvent(std::string_view eventName,
                            const BrimoSDKSlim::AppsFlyerEventValues& values) override {
        std::string line = "AF event " + std::string(eventName) + " {";
        // The comma goes before each pair but the first: two pairs give {a: 1, b: 2}, none gives
        // {}.
        for (std::size_t i = 0; i < values.size(); ++i) {
            line += (i == 0 ? "" : ", ") + values[i].first + ": " + values[i].second;
        }
        calls.push_back(line + "}");
    }
    void AppsFlyerLog(std::string_view tag, std::string_view text) override {
        calls.push_back("AF log " + std::string(tag) + " " + std::string(text));
    }

    // Moves the lines out and leaves an empty list, so no call is seen by two checks.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

private:
    int maxErrors_ = 0;
};

}  // namespace analytics_test
