#pragma once

// Opening web addresses for the player. Only http and https addresses and the store's app links
// ("market://details?id=<app id>", opened as the store's web page) are opened; anything else is
// refused with a log line, since addresses come from downloaded data too.

#include <string>
#include <string_view>
#include <vector>

namespace engine::services {

// The address a browser is given for `url`, or an empty string (and the reason) when refused.
std::string BrowserAddressFor(std::string_view url, std::string_view storeWebHost,
                              std::string& refusal);

class UrlOpener {
public:
    UrlOpener() = default;
    virtual ~UrlOpener() = default;
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // True when the address was handed on. Store links open on the store's web host.
    bool Open(std::string_view url, std::string_view storeWebHost);

protected:
    virtual bool Launch(const std::string& address) = 0;
};

// Hands addresses to the desktop's browser (xdg-open), without a shell.
class SystemBrowserOpener final : public UrlOpener {
protected:
    bool Launch(const std::string& address) override;
};

// Keeps the addresses instead of opening them: headless runs, tests and bots.
class RecordingUrlOpener final : public UrlOpener {
public:
    const std::vector<std::string>& opened() const { return opened_; }

protected:
    bool Launch(const std::string& address) override;

private:
    std::vector<std::string> opened_;
};

}  // namespace engine::services
