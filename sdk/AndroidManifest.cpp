/*
 * Reads and edits an Android manifest in place. Each public method parses the file anew, finds its
 * elements and, if it is an edit with something to change, alters the tree in memory and writes
 * the file back through `Saved`; no parsed tree is kept between calls, so several edits mean
 * several reads and writes. Edits report Changed, Unchanged or Failed, and Unchanged leaves the
 * file untouched. `AndroidAttribute` goes by namespace and not by the text "android:", because a
 * file may bind another prefix. Nodes are handles into the loaded document and must not outlive
 * it.
 */
#include "sdk/AndroidManifest.h"

#include <fstream>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/engine/log/Log.h"
#include "platform/services/BoundedFile.h"

namespace BrimoSDKSlim {
namespace {

namespace fs = std::filesystem;

// Far above any manifest; a file this big is not one.
constexpr std::size_t k_MaxManifestBytes = 16U * 1024U * 1024U;
constexpr std::string_view k_ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view k_AndroidPrefix = "android";

void Problem(const std::string& text) {
    engine::Log::Error("AndroidManifest: " + text);
}

// A parsed manifest with the two facts about its bytes that `Save` needs and the tree does not
// give it. Node handles and text views taken from them point into `document`, so the object has to
// stay alive while they are used.
struct Loaded {
    fs::path file;
    pugi::xml_document document;
    bool byteOrderMark = false;
    bool finalNewline = false;

    pugi::xml_node root() const { return document.document_element(); }
};

std::unique_ptr<Loaded> Load(const fs::path& file) {
    std::string error;
    std::optional<std::string> text =
        engine::services::ReadBoundedFile(file, k_MaxManifestBytes, error);
    if (!text) {
        Problem("cannot read " + file.string() + ": " + error);
        return nullptr;
    }
    auto loaded = std::make_unique<Loaded>();
    loaded->file = file;
    loaded->byteOrderMark = text->starts_with(k_ByteOrderMark);
    loaded->finalNewline = text->ends_with('\n');
    // Whitespace and comments are kept, so a changed file keeps its layout.
    constexpr unsigned k_Options = pugi::parse_default | pugi::parse_declaration |
                                   pugi::parse_comments | pugi::parse_doctype | pugi::parse_pi |
                                   pugi::parse_ws_pcdata;
    const pugi::xml_parse_result parsed =
        loaded->document.load_buffer(text->data(), text->size(), k_Options, pugi::encoding_utf8);
    if (!parsed) {
        Problem(file.string() + " is not well-formed XML: " + parsed.description() + " at byte " +
                std::to_string(parsed.offset));
        return nullptr;
    }
    if (!loaded->root()) {
        Problem(file.string() + " has no root element");
        return nullptr;
    }
    return loaded;
}

// The whole file again, in the layout it was read with: pugixml's plain (unindented) output
// keeps the text between elements as it was and ends each top-level node with a line break.
bool Save(const Loaded& loaded) {
    std::ostringstream out;
    // Stops pugixml from adding a declaration to a file that had none; one that was read is a node
    // of the tree and is still written.
    unsigned flags = pugi::format_no_declaration;
    if (loaded.byteOrderMark) {
        flags |= pugi::format_write_bom;
    }
    loaded.document.save(out, "", flags, pugi::encoding_utf8);
    std::string text = out.str();
    if (!loaded.finalNewline && text.ends_with('\n')) {
        text.pop_back();
    }
    std::error_code error;
    // Written beside the real file and moved over it, so a failed write loses nothing.
    fs::path target = fs::weakly_canonical(loaded.file, error);
    // Links are resolved so the rename below replaces the file a link points to and not the link
    // itself; if that fails, the path is used as given.
    if (error) {
        target = loaded.file;
    }
    // In the same folder as the target, so the rename stays within one file system.
    const fs::path temporary = target.string() + ".saving";
    fs::remove(temporary, error);
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        // Flushing before the test brings out a write error, such as a full disk, that buffering
        // could hide until the stream closes. The end of the block then closes the stream, since
        // some systems refuse to rename an open file.
        if (!file.flush()) {
            Problem("cannot write " + temporary.string());
            fs::remove(temporary, error);
            return false;
        }
    }
    // The new file takes over the old one's permissions. A failure here does not stop the save, as
    // `rename` sets `error` afresh.
    fs::permissions(temporary, fs::status(target, error).permissions(), error);
    fs::rename(temporary, target, error);
    if (error) {
        Problem("cannot replace " + target.string() + ": " + error.message());
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

ManifestEdit Saved(const Loaded& loaded, const std::string& message) {
    if (!Save(loaded)) {
        return ManifestEdit::Failed;
    }
    engine::Log::Error(message);
    return ManifestEdit::Changed;
}

// "android:label" gives "label"; a name without a colon comes back whole. The prefix is dropped
// without asking what it stands for.
std::string_view LocalName(std::string_view qualified) {
    const std::size_t colon = qualified.find(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

// The namespace a prefix stands for at an element, from the nearest declaration up the tree.
std::string_view NamespaceOf(pugi::xml_node element, std::string_view prefix) {
    const std::string declaration = "xmlns:" + std::string(prefix);
    // Goes from the element outward, so an inner redeclaration wins over the root's. An unbound
    // prefix gives an empty view.
    for (pugi::xml_node node = element; node; node = node.parent()) {
        if (pugi::xml_attribute bound = node.attribute(declaration.c_str())) {
            return bound.value();
        }
    }
    return {};
}

// Finds an attribute by namespace and local name: where a file binds "a" to the Android namespace,
// "a:name" is found as "name". The empty handle returned otherwise reads as an empty value, which
// callers rely on.
pugi::xml_attribute AndroidAttribute(pugi::xml_node element, std::string_view local) {
    for (pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view name = attribute.name();
        const std::size_t colon = name.find(':');
        if (colon != std::string_view::npos && name.substr(colon + 1) == local &&
            name.substr(0, colon) != "xmlns" &&
            NamespaceOf(element, name.substr(0, colon)) == AndroidManifest::k_AndroidNamespace) {
            return attribute;
        }
    }
    return {};
}

// The prefix the file binds to the Android namespace at an element; declared on the root as
// "android" when the file has none.
std::string AndroidPrefixAt(pugi::xml_node element, pugi::xml_node root) {
    for (pugi::xml_node node = element; node; node = node.parent()) {
        for (pugi::xml_attribute attribute : node.attributes()) {
            const std::string_view name = attribute.name();
            // The last test leaves out a prefix that an element further in binds to something
            // else, since it would mean another namespace at `element`.
            if (name.starts_with("xmlns:") &&
                std::string_view(attribute.value()) == AndroidManifest::k_AndroidNamespace &&
                NamespaceOf(element, name.substr(6)) == AndroidManifest::k_AndroidNamespace) {
                return std::string(name.substr(6));
            }
        }
    }
    // Changes the tree as a side effect, so callers get here once they know that they will add an
    // attribute and save.
    const std::string declaration = "xmlns:" + std::string(k_AndroidPrefix);
    root.append_attribute(declaration.c_str()) =
        std::string(AndroidManifest::k_AndroidNamespace).c_str();
    return std::string(k_AndroidPrefix);
}

bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// An attribute's local name: what may stand after "android:".
bool IsLocalName(std::string_view name) {
    if (name.empty() || !IsNameStart(name.front())) {
        return false;
    }
    for (char c : name) {
        if (!IsNameChar(c)) {
            return false;
        }
    }
    return true;
}

// pugixml writes names as they are given, so a name such as "my label" has to be stopped here or
// the saved file would no longer parse.
bool CheckLocalName(std::string_view name) {
    if (IsLocalName(name)) {
        return true;
    }
    Problem("\"" + std::string(name) + "\" cannot be the name of an attribute");
    return false;
}

// XPath here has no prefix binding: "@android:x" in the test becomes a namespace-correct
// attribute test. String literals pass through untouched.
std::string BindAndroidPrefix(std::string_view test) {
    // For example, `@android:name='x'` turns into `@*[local-name()='name' and
    // namespace-uri()='...']='x'`, which matches whatever prefix the file uses.
    const std::string attributeStep = "@" + std::string(k_AndroidPrefix) + ":";
    std::string bound;
    std::size_t at = 0;
    while (at < test.size()) {
        const char c = test[at];
        if (c == '\'' || c == '"') {
            const std::size_t end = test.find(c, at + 1);
            const std::size_t stop = end == std::string_view::npos ? test.size() : end + 1;
            bound.append(test.substr(at, stop - at));
            at = stop;
            continue;
        }
        if (test.substr(at).starts_with(attributeStep)) {
            std::size_t end = at + attributeStep.size();
            while (end < test.size() && IsNameChar(test[end])) {
                ++end;
            }
            const std::string_view local =
                test.substr(at + attributeStep.size(), end - at - attributeStep.size());
            // Without a usable name, as in "@android:*", the characters are copied one at a time
            // and the step stays as written.
            if (IsLocalName(local)) {
                bound += "@*[local-name()='" + std::string(local) + "' and namespace-uri()='" +
                         std::string(AndroidManifest::k_AndroidNamespace) + "']";
                at = end;
                continue;
            }
        }
        bound += c;
        ++at;
    }
    return bound;
}

std::optional<pugi::xpath_query> CompileTest(std::string_view test) {
    try {
        return pugi::xpath_query(BindAndroidPrefix(test).c_str());
    } catch (const pugi::xpath_exception& error) {
        Problem("the node test \"" + std::string(test) + "\" is not a valid XPath expression (" +
                error.what() + ")");
        return std::nullopt;
    }
}

// Compares the full element name, prefix included. The handles are gathered into a vector first,
// so callers may change the tree while they go through it.
std::vector<pugi::xml_node> Descendants(const Loaded& loaded, std::string_view name) {
    std::vector<pugi::xml_node> found;
    for (pugi::xpath_node match : loaded.document.select_nodes("//*")) {
        if (std::string_view(match.node().name()) == name) {
            found.push_back(match.node());
        }
    }
    return found;
}

// The first meta-data element that passes the test; empty when none does.
pugi::xml_node FirstMetaData(const Loaded& loaded, const pugi::xpath_query& test) {
    for (pugi::xml_node element : Descendants(loaded, "meta-data")) {
        // The element is the context node, so "@android:name='x'" asks about its own attributes.
        // XPath's truth rules apply: a bare "@android:value" passes when the attribute exists.
        if (test.evaluate_boolean(pugi::xpath_node(element))) {
            return element;
        }
    }
    return {};
}

pugi::xml_node FirstNamed(const Loaded& loaded, std::string_view name, std::string_view android) {
    for (pugi::xml_node element : Descendants(loaded, name)) {
        if (std::string_view(AndroidAttribute(element, "name").value()) == android) {
            return element;
        }
    }
    return {};
}

// An empty handle is of another type and so not blank, which lets callers pass a child or sibling
// that may not exist.
bool IsBlank(pugi::xml_node node) {
    if (node.type() != pugi::node_pcdata) {
        return false;
    }
    for (const char* c = node.value(); *c != '\0'; ++c) {
        if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r') {
            return false;
        }
    }
    return true;
}

// A new last child element, indented as its siblings are.
pugi::xml_node AppendIndented(pugi::xml_node parent, const char* name) {
    // With children laid out as lead, old, closing, the result is lead, old, lead, new, closing:
    // the new element copies the indent of the first child, and the closing tag keeps its own.
    pugi::xml_node closing = parent.last_child();
    pugi::xml_node lead = parent.first_child();
    // An element with no children, or written on one line, has no two separate blanks to work
    // with, so the new child goes straight to the end.
    if (!IsBlank(closing) || !IsBlank(lead) || lead == closing) {
        return parent.append_child(name);
    }
    parent.insert_child_before(pugi::node_pcdata, closing).set_value(lead.value());
    return parent.insert_child_before(name, closing);
}

// Removes an element with the blank text that indents it.
void RemoveWithIndent(pugi::xml_node element) {
    pugi::xml_node parent = element.parent();
    // The blank after the element stays and serves what follows, so the line goes away whole
    // instead of leaving an empty one.
    if (pugi::xml_node before = element.previous_sibling(); IsBlank(before)) {
        parent.remove_child(before);
    }
    parent.remove_child(element);
}

// Strict: the walk starts at the parent, so a node does not contain itself, and an empty `inner`
// gives false.
bool Contains(pugi::xml_node outer, pugi::xml_node inner) {
    for (pugi::xml_node node = inner.parent(); node; node = node.parent()) {
        if (node == outer) {
            return true;
        }
    }
    return false;
}

// Looks for part of a value, in any attribute of any element and with case respected. An empty
// text is found in the first attribute there is.
bool AnyValueContains(const Loaded& loaded, std::string_view text) {
    for (pugi::xpath_node match : loaded.document.select_nodes("//*")) {
        for (pugi::xml_attribute attribute : match.node().attributes()) {
            if (std::string_view(attribute.value()).find(text) != std::string_view::npos) {
                return true;
            }
        }
    }
    return false;
}

bool HasLocalNameContaining(pugi::xml_node element, std::string_view text) {
    for (pugi::xml_attribute attribute : element.attributes()) {
        if (LocalName(attribute.name()).find(text) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

// nullopt means the file or the test could not be used; an empty string means that no element
// passed or that its value is missing or empty.
std::optional<std::string> AndroidManifest::FetchAndroidManifestData(
    std::string_view i_NodeName) const {
    const auto loaded = Load(m_File);
    const auto test = loaded ? CompileTest(i_NodeName) : std::nullopt;
    if (!test) {
        return std::nullopt;
    }
    const pugi::xml_node element = FirstMetaData(*loaded, *test);
    const std::string value = element ? AndroidAttribute(element, "value").value() : "";
    const std::string node(i_NodeName);
    if (!value.empty()) {
        engine::Log::Error("AndroidManifest fetched succesfully. Node: " + node +
                           " Value: " + value);
    } else {
        engine::Log::Error("AndroidManifest couldn't fetch: " + node + ", got: " + value);
    }
    return value;
}

ManifestEdit AndroidManifest::SaveAndroidManifestData(std::string_view i_Value,
                                                      std::string_view i_NodeName) const {
    const auto loaded = Load(m_File);
    const auto test = loaded ? CompileTest(i_NodeName) : std::nullopt;
    if (!test) {
        return ManifestEdit::Failed;
    }
    const pugi::xml_node element = FirstMetaData(*loaded, *test);
    pugi::xml_attribute value =
        element ? AndroidAttribute(element, "value") : pugi::xml_attribute();
    // A missing element or attribute is not created here, and an equal value spares the file a
    // rewrite.
    if (!value || std::string_view(value.value()) == i_Value) {
        return ManifestEdit::Unchanged;
    }
    value.set_value(std::string(i_Value).c_str());
    return Saved(*loaded, "AndroidManifest saved succesfully, Node: " + std::string(i_NodeName) +
                              " Value: " + std::string(i_Value));
}

std::optional<bool> AndroidManifest::IsAttributionExists(std::string_view i_NodeName) const {
    const auto loaded = Load(m_File);
    if (!loaded) {
        return std::nullopt;
    }
    return AnyValueContains(*loaded, i_NodeName);
}

std::optional<std::string> AndroidManifest::GetAndroidManifestPackageName() const {
    const auto loaded = Load(m_File);
    if (!loaded) {
        return std::nullopt;
    }
    return std::string(loaded->root().attribute("package").value());
}

ManifestEdit AndroidManifest::AddManifestNode(std::string_view i_AttributeName,
                                              std::string_view i_AttributeValue) const {
    const auto loaded = Load(m_File);
    if (!loaded) {
        return ManifestEdit::Failed;
    }
    // Any attribute value that holds the name counts, not just a meta-data name: with
    // "game.key.extra" present, adding "game.key" gives Unchanged.
    if (AnyValueContains(*loaded, i_AttributeName)) {
        return ManifestEdit::Unchanged;
    }
    const std::vector<pugi::xml_node> applications = Descendants(*loaded, "application");
    if (applications.empty()) {
        Problem(m_File.string() + " has no application element");
        return ManifestEdit::Failed;
    }
    const std::string prefix = AndroidPrefixAt(applications.front(), loaded->root());
    pugi::xml_node node = AppendIndented(applications.front(), "meta-data");
    node.append_attribute((prefix + ":name").c_str()) = std::string(i_AttributeName).c_str();
    node.append_attribute((prefix + ":value").c_str()) = std::string(i_AttributeValue).c_str();
    return Saved(*loaded,
                 "AndroidManifest: Created New Node, Name: " + std::string(i_AttributeName) +
                     " Value: " + std::string(i_AttributeValue));
}

ManifestEdit AndroidManifest::AddManifestAttributeNew(std::string_view i_AttributeName,
                                                      std::string_view i_AttributeValue) const {
    const auto loaded = Load(m_File);
    if (!loaded) {
        return ManifestEdit::Failed;
    }
    const std::vector<pugi::xml_node> applications = Descendants(*loaded, "application");
    if (applications.empty()) {
        Problem(m_File.string() + " has no application element");
        return ManifestEdit::Failed;
    }
    pugi::xml_node application = applications.front();
    // Part of a local name is enough: an existing "android:labelSmall" makes adding "label"
    // Unchanged. This runs before the name is checked, so an empty name gives Unchanged if the
    // element has attributes and Failed if it has none.
    if (HasLocalNameContaining(application, i_AttributeName)) {
        return ManifestEdit::Unchanged;
    }
    if (!CheckLocalName(i_AttributeName)) {
        return ManifestEdit::Failed;
    }
    const std::string prefix = AndroidPrefixAt(application, loaded->root());
    application.append_attribute((prefix + ":" + std::string(i_AttributeName)).c_str()) =
        std::string(i_AttributeValue).c_str();
    return Saved(*loaded, "AndroidManifest: Added " + std::string(i_AttributeName) + ":" +
                              std::string(i_AttributeValue) + " to AndroiodManifest.xml");
}

ManifestEdit AndroidManifest::RemoveManifestAttributeNew(std::string_view i_AttributeName) const {
    const auto loaded = Load(m_File);
    if (!loaded) {
        return ManifestEdit::Failed;
    }
    bool removed = false;
    // Goes through each application element, while adding stops at the first.
    for (pugi::xml_node application : Descendants(*loaded, "application")) {
        // Gathered before removing, since removing an attribute destroys it and the loop would go
        // on from a dead handle.
        std::vector<pugi::xml_attribute> matching;
        for (pugi::xml_attribute attribute : application.attributes()) {
            if (LocalName(attribute.name()).find(i_AttributeName) != std::string_view::npos) {
                matching.push_back(attribute);
            }
        }
        for (pugi::xml_attribute attribute : matching) {
            application.remove_attribute(attribute);
            removed = true;
        }
    }
    if (!removed) {
        return ManifestEdit::Unchanged;
    }
    return Saved(*loaded, "AndroidManifest: Removed " + std::string(i_AttributeName) +
                              " from AndroiodManifest.xml");
}

ManifestEdit AndroidManifest::RemoveManifestAttribute(std::string_view i_AttributeName) const {
    const auto loaded = Load(m_File);
    if (!loaded) {
        return ManifestEdit::Failed;
    }
    const pugi::xml_node activity = FirstNamed(*loaded, "activity", i_AttributeName);
    const pugi::xml_node metaData = FirstNamed(*loaded, "meta-data", i_AttributeName);
    if (!activity && !metaData) {
        return ManifestEdit::Unchanged;
    }
    // One may hold the other; the outer one takes the inner with it.
    if (activity && !Contains(activity, metaData)) {
        if (metaData && Contains(metaData, activity)) {
            RemoveWithIndent(metaData);
        } else {
            RemoveWithIndent(activity);
            if (metaData) {
                RemoveWithIndent(metaData);
            }
        }
    } else {
        RemoveWithIndent(activity ? activity : metaData);
    }
    return Saved(*loaded, "AndroidManifest saved succesfully, Removed Attribute: " +
                              std::string(i_AttributeName));
}

ManifestEdit AndroidManifest::UpdateAndroidManifestPackageName(
    std::string_view i_PackageName) const {
    const auto loaded = Load(m_File);
    if (!loaded) {
        return ManifestEdit::Failed;
    }
    pugi::xml_node root = loaded->root();
    pugi::xml_attribute package = root.attribute("package");
    // An empty name is taken as nothing to do and does not clear the attribute.
    if (i_PackageName.empty() || std::string_view(package.value()) == i_PackageName) {
        return ManifestEdit::Unchanged;
    }
    // A missing `package` reads as empty above, so it gets this far when there is a name to set,
    // and is created.
    if (!package) {
        package = root.append_attribute("package");
    }
    package.set_value(std::string(i_PackageName).c_str());
    return Saved(*loaded, "AndroidManifest saved succesfully, New PackageName: " +
                              std::string(i_PackageName));
}

}  // namespace BrimoSDKSlim
