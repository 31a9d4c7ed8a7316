// sdk-manifest: runs one of the maker SDK's Android manifest tools on a manifest file, for build
// scripts. Results go to standard output, the tools' messages to standard error. Exit codes:
// 0 the tool ran (whether or not it changed the file), 1 the tool failed (the file is missing
// or malformed, the node test is no valid XPath, a name cannot be an attribute), 2 the command
// line is wrong.

#include <array>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/AndroidManifest.h"

namespace {

using BrimoSDKSlim::AndroidManifest;
using BrimoSDKSlim::ManifestEdit;
using Arguments = std::vector<std::string>;

constexpr int k_Done = 0;
constexpr int k_Failed = 1;
constexpr int k_Usage = 2;

// Printed exactly as laid out here. The tool names and their arguments repeat the table in
// Tools(), so a change to one needs the same change in the other.
constexpr std::string_view k_Help = R"(usage: sdk-manifest MANIFEST TOOL [ARGUMENT...]
       sdk-manifest --help

Runs one Android manifest tool of the maker SDK on the MANIFEST file. The file is written
back only when the tool changes it. In node tests, "android:" stands for the Android resource
namespace, whatever prefix the file uses for it.

Tools:
  FetchAndroidManifestData NODE_TEST         print the android:value of the first meta-data
                                             element passing NODE_TEST, an XPath test such as
                                             "@android:name='com.example.KEY'" (empty if none)
  SaveAndroidManifestData VALUE NODE_TEST    set that android:value to VALUE
  IsAttributionExists TEXT                   print true when some attribute value anywhere
                                             holds TEXT, else false
  GetAndroidManifestPackageName              print the root's package
  AddManifestNode NAME VALUE                 add <meta-data android:name=NAME
                                             android:value=VALUE/> to the application, unless
                                             some attribute value already holds NAME
  AddManifestAttributeNew NAME VALUE         add android:NAME=VALUE to the application, unless
                                             one of its attribute names holds NAME
  RemoveManifestAttributeNew NAME            remove the application's attributes whose names
                                             hold NAME
  RemoveManifestAttribute NAME               remove the activity and the meta-data element whose
                                             android:name is NAME
  UpdateAndroidManifestPackageName PACKAGE   set the root's package to PACKAGE

Exit status: 0 the tool ran, 1 it failed (its reason is on standard error), 2 a wrong command
line.
)";

// Every result but Failed gives 0, so an edit that finds nothing to do does not stop a script
// running under set -e.
int FromEdit(ManifestEdit edit) {
    return edit == ManifestEdit::Failed ? k_Failed : k_Done;
}

// No value means the tool failed, and nothing is printed. An empty string is still a result: it
// prints a blank line and gives 0, as when no meta-data element passes the node test.
int Printed(const std::optional<std::string>& result) {
    if (!result) {
        return k_Failed;
    }
    std::cout << *result << '\n';
    return k_Done;
}

// One row of the tool table. The count is exact and main checks it before calling run, so run may
// index that many arguments without a check of its own; a function that reads one more needs a
// higher count.
struct Tool {
    std::string_view name;
    std::size_t arguments;
    std::function<int(const AndroidManifest&, const Arguments&)> run;
};

// Built on the first call and kept until the program ends, so pointers into it stay valid. A new
// tool needs the size raised in both places: too small does not compile, and too large leaves a
// blank row with no function to call.
const std::array<Tool, 9>& Tools() {
    static const std::array<Tool, 9> tools = {{
        {"FetchAndroidManifestData", 1,
         [](const AndroidManifest& m, const Arguments& a) {
             return Printed(m.FetchAndroidManifestData(a[0]));
         }},
        {"SaveAndroidManifestData", 2,
         [](const AndroidManifest& m, const Arguments& a) {
             // The value comes first and the node test second, as in the help. Both are strings,
             // so swapping them would still compile.
             return FromEdit(m.SaveAndroidManifestData(a[0], a[1]));
         }},
        {"IsAttributionExists", 1,
         [](const AndroidManifest& m, const Arguments& a) {
             // Three outcomes become two exit codes: true and false are both printed with 0, and
             // no value gives 1. A script has to read the output for the answer, not the exit
             // code.
             const std::optional<bool> exists = m.IsAttributionExists(a[0]);
             return Printed(exists ? std::optional<std::string>(*exists ? "true" : "false")
                                   : std::nullopt);
         }},
        {"GetAndroidManifestPackageName", 0,
         [](const AndroidManifest& m, const Arguments&) {
             return Printed(m.GetAndroidManifestPackageName());
         }},
        {"AddManifestNode", 2,
         [](const AndroidManifest& m, const Arguments& a) {
             return FromEdit(m.AddManifestNode(a[0], a[1]));
         }},
        {"AddManifestAttributeNew", 2,
         [](const AndroidManifest& m, const Arguments& a) {
             return FromEdit(m.AddManifestAttributeNew(a[0], a[1]));
         }},
        {"RemoveManifestAttributeNew", 1,
         [](const AndroidManifest& m, const Arguments& a) {
             return FromEdit(m.RemoveManifestAttributeNew(a[0]));
         }},
        {"RemoveManifestAttribute", 1,
         [](const AndroidManifest& m, const Arguments& a) {
             return FromEdit(m.RemoveManifestAttribute(a[0]));
         }},
        {"UpdateAndroidManifestPackageName", 1,
         [](const AndroidManifest& m, const Arguments& a) {
             return FromEdit(m.UpdateAndroidManifestPackageName(a[0]));
         }},
    }};
    return tools;
}

// The match is exact, including case. The result points into the static table, or is null for an
// unknown name.
const Tool* FindTool(std::string_view name) {
    for (const Tool& tool : Tools()) {
        if (tool.name == name) {
            return &tool;
        }
    }
    return nullptr;
}

// Writes to standard error, so a script capturing standard output never takes the message for a
// result. Returns the exit code so that main can report and leave in one statement.
int UsageError(const std::string& message) {
    std::cerr << "sdk-manifest: " << message << "\n(sdk-manifest --help lists the tools)\n";
    return k_Usage;
}

}  // namespace

int main(int argc, char** argv) {
    const Arguments words(argv + 1, argv + argc);
    // Help is looked for among all the words before anything else is checked, so it wins over an
    // otherwise wrong command line. It also wins when the word stands in an argument's place:
    // AddManifestNode KEY -h prints the help and edits nothing.
    for (const std::string& word : words) {
        if (word == "--help" || word == "-h") {
            std::cout << k_Help;
            return k_Done;
        }
    }
    // The lookup of words[1] and the copy from the third word on both rely on there being at least
    // two words.
    if (words.size() < 2) {
        return UsageError("give a manifest file and a tool");
    }
    const Tool* tool = FindTool(words[1]);
    if (tool == nullptr) {
        return UsageError("there is no tool \"" + words[1] + "\"");
    }
    const Arguments arguments(words.begin() + 2, words.end());
    // Extra words are refused as well as missing ones, so a value with a space must be quoted in
    // the shell. AddManifestNode with onlyName has 1 where the table asks for 2, and the message
    // says so.
    if (arguments.size() != tool->arguments) {
        return UsageError(std::string(tool->name) + " takes " + std::to_string(tool->arguments) +
                          " argument" + (tool->arguments == 1 ? "" : "s") + ", not " +
                          std::to_string(arguments.size()));
    }
    // The manifest object is made only once the command line has passed every check, so a usage
    // error never touches the file. It is a temporary that lives until run returns, and the tool's
    // result becomes the exit code.
    return tool->run(AndroidManifest(words[0]), arguments);
}
