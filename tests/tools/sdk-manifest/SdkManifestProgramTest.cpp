/*
 * Runs the built manifest program through a shell and checks what a build script would get from
 * it: the exit code, the printed text and the bytes left in the manifest. Each test works in a
 * temp folder of its own on a fresh copy of the fixture, so an edit reaches neither the fixture
 * nor another test. Standard error is merged into the output, so messages and results are searched
 * in the same text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunCommand;

// Binary mode keeps the bytes as they are, so two reads compare equal only if the file is
// unchanged to the byte. A file that cannot be opened reads as an empty string.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A build step as a script would run it, on a copy of the fixture manifest.
class SdkManifestProgram : public ::testing::Test {
protected:
    // The cd happens in the child's shell, so the test's own working folder stays put. The
    // arguments go in unquoted: the shell splits them, and a caller quotes what must stay one
    // word.
    testing_support::ProcessResult Run(const std::string& arguments) const {
        return RunCommand("cd '" + temp.path().string() + "' && '" SDK_MANIFEST_EXECUTABLE "' " +
                          arguments);
    }

    testing_support::TempFolder temp;
    // Must stay declared after temp, because members are built in that order and this one copies
    // into temp's folder.
    fs::path manifest = [this] {
        const fs::path file = temp.path() / "AndroidManifest.xml";
        fs::copy_file(fs::path(SDK_FIXTURES) / "AndroidManifest.xml", file);
        return file;
    }();
};

TEST_F(SdkManifestProgram, AScriptEditsTheManifestAndReadsItBack) {
    const std::string before = Read(manifest);
    // In braces, so the messages of every line reach the output.
    const auto script = RunCommand(
        "{ set -e; cd '" + temp.path().string() +
        "'; tool='" SDK_MANIFEST_EXECUTABLE
        "'\n"
        "\"$tool\" AndroidManifest.xml UpdateAndroidManifestPackageName com.maker.doorbell.beta\n"
        "\"$tool\" AndroidManifest.xml AddManifestNode com.maker.analytics.KEY abc123\n"
        "\"$tool\" AndroidManifest.xml SaveAndroidManifestData ca-app-pub-7~8 "
        "\"@android:name='com.google.android.gms.ads.APPLICATION_ID'\"\n"
        "echo package=$(\"$tool\" AndroidManifest.xml GetAndroidManifestPackageName 2>/dev/null)\n"
        "echo key=$(\"$tool\" AndroidManifest.xml FetchAndroidManifestData "
        "\"@android:name='com.maker.analytics.KEY'\" 2>/dev/null)\n"
        "echo has=$(\"$tool\" AndroidManifest.xml IsAttributionExists ca-app-pub-7 "
        "2>/dev/null)\n}");
    // set -e ends the script at the first edit that fails, but not at a failure inside echo's
    // $(...), so the three reads are checked by their printed text.
    ASSERT_EQ(script.exitCode, 0) << script.output;
    EXPECT_NE(script.output.find("package=com.maker.doorbell.beta\n"), std::string::npos)
        << script.output;
    EXPECT_NE(script.output.find("key=abc123\n"), std::string::npos) << script.output;
    // The text searched for is only the start of the saved ca-app-pub-7~8, and that is enough for
    // a match.
    EXPECT_NE(script.output.find("has=true\n"), std::string::npos) << script.output;
    EXPECT_NE(script.output.find("AndroidManifest: Created New Node, Name: com.maker.analytics.KEY "
                                 "Value: abc123"),
              std::string::npos)
        << "the tools' messages reach the build log";
    EXPECT_NE(Read(manifest), before);
}

TEST_F(SdkManifestProgram, ARunThatChangesNothingLeavesTheFileAsItWas) {
    const std::string before = Read(manifest);
    // The cases share one manifest, which works because each must leave it untouched for the next.
    // They rely on the fixture already having the package com.maker.doorbell and an attribute
    // value that holds gms.ads.
    for (const std::string arguments :
         {"AndroidManifest.xml UpdateAndroidManifestPackageName com.maker.doorbell",
          "AndroidManifest.xml AddManifestNode gms.ads x",
          "AndroidManifest.xml RemoveManifestAttribute com.maker.none",
          "AndroidManifest.xml RemoveManifestAttributeNew nothingLikeThis"}) {
        const auto run = Run(arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments << "\n" << run.output;
        EXPECT_EQ(Read(manifest), before) << arguments;
    }
}

// The names are written out by hand, so a tool added to the program has to be added here too.
TEST_F(SdkManifestProgram, HelpListsEveryTool) {
    const auto help = Run("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* tool :
         {"FetchAndroidManifestData", "SaveAndroidManifestData", "IsAttributionExists",
          "GetAndroidManifestPackageName", "AddManifestNode", "AddManifestAttributeNew",
          "RemoveManifestAttributeNew", "RemoveManifestAttribute",
          "UpdateAndroidManifestPackageName"}) {
        EXPECT_NE(help.output.find(tool), std::string::npos) << tool;
    }
}

TEST_F(SdkManifestProgram, WrongCommandLinesAndFailedToolsHaveTheirOwnExitCodes) {
    struct Case {
        const char* arguments;
        int exitCode;
        const char* says;
    };
    // Code 2 is a command line refused before the manifest is opened, code 1 a tool that ran and
    // failed. In the last case the shell strips the double quotes and leaves @android:name='x,
    // whose inner quote never closes: the argument count is right, so the tool itself has to
    // reject it.
    for (const Case& c : {
             Case{"", 2, "give a manifest file and a tool"},
             Case{"AndroidManifest.xml Explode", 2, "there is no tool \"Explode\""},
             Case{"AndroidManifest.xml AddManifestNode onlyName", 2,
                  "AddManifestNode takes 2 arguments, not 1"},
             Case{"Missing.xml GetAndroidManifestPackageName", 1, "AndroidManifest: cannot read"},
             Case{"AndroidManifest.xml FetchAndroidManifestData \"@android:name='x\"", 1,
                  "is not a valid XPath expression"},
         }) {
        const auto run = Run(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
    }
    // Failing to read a manifest must not create one.
    EXPECT_FALSE(fs::exists(temp.path() / "Missing.xml"));
}

}  // namespace
