/*
 * Extracts the version text from a product page's HTML. Gumbo parses the page into a tree; one
 * depth-first search finds the marked footer, a second one inside it finds the paragraph holding
 * the label, and the label is then cut out. The searches return pointers into the tree, so they
 * are used while the parsed page is still alive.
 */
#include "core/product_page.h"

#include <gumbo.h>
#include <memory>
#include <sstream>

namespace product_page {

namespace {

constexpr std::string_view FOOTER_CLASS = "SITE_FOOTER_WRAPPER";
constexpr std::string_view VERSION_LABEL = "Version: ";

bool has_class_token(const GumboElement& element, std::string_view token)
{
    const GumboAttribute* classes = gumbo_get_attribute(&element.attributes, "class");
    if (!classes)
        return false;
    std::istringstream tokens(classes->value);
    std::string each;
    // Reading with >> splits on whitespace, so a longer class name that merely contains the token
    // does not match.
    while (tokens >> each) {
        if (each == token)
            return true;
    }
    return false;
}

// The element's one text run: a lone text child, or the lone text run of a lone child element.
std::optional<std::string> single_text_run(const GumboNode& node)
{
    if (node.type == GUMBO_NODE_TEXT || node.type == GUMBO_NODE_WHITESPACE
        || node.type == GUMBO_NODE_CDATA)
        return std::string(node.v.text.text);
    // "<p><b>Version: 1.2</b></p>" gives its text, but "<p>Version: <b>1.2</b></p>" has two
    // children and gives nothing.
    if (node.type != GUMBO_NODE_ELEMENT || node.v.element.children.length != 1)
        return std::nullopt;
    return single_text_run(*static_cast<const GumboNode*>(node.v.element.children.data[0]));
}

template<typename Match>
const GumboNode* first_element(const GumboNode& node, GumboTag tag, const Match& match)
{
    // Other node types keep no children vector in the union, so they must be turned away before
    // v.element is read.
    if (node.type != GUMBO_NODE_ELEMENT && node.type != GUMBO_NODE_TEMPLATE
        && node.type != GUMBO_NODE_DOCUMENT)
        return nullptr;
    // A node is tested before its children, so the first match in document order wins.
    if (node.type != GUMBO_NODE_DOCUMENT && node.v.element.tag == tag && match(node))
        return &node;
    const GumboVector& children
        = node.type == GUMBO_NODE_DOCUMENT ? node.v.document.children : node.v.element.children;
    for (unsigned int i = 0; i < children.length; ++i) {
        if (const GumboNode* found
            = first_element(*static_cast<const GumboNode*>(children.data[i]), tag, match))
            return found;
    }
    return nullptr;
}

// Parse errors are never read, and recording them costs time and memory that grow with the square
// of a broken page's size: 30 KB of unclosed markup took 13 s and 6 GB.
const GumboOptions& parse_options()
{
    static const GumboOptions options = [] {
        GumboOptions unrecorded_errors = kGumboDefaultOptions;
        unrecorded_errors.max_errors = 0;
        return unrecorded_errors;
    }();
    return options;
}

std::string remove_all(std::string text, std::string_view part)
{
    // The search resumes at the place of the cut, where the following text has moved up.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

} // namespace

std::optional<std::string> published_version(std::string_view html)
{
    // The deleter frees the tree on every way out, with the same options that it was parsed with.
    const std::unique_ptr<GumboOutput, void (*)(GumboOutput*)> page(
        gumbo_parse_with_options(&parse_options(), html.data(), html.size()),
        [](GumboOutput* output) { gumbo_destroy_output(&parse_options(), output); });

    const GumboNode* footer
        = first_element(*page->document, GUMBO_TAG_FOOTER, [](const GumboNode& node) {
              return has_class_token(node.v.element, FOOTER_CLASS);
          });
    if (!footer)
        return std::nullopt;
    std::optional<std::string> text;
    const auto holds_version = [&](const GumboNode& node) {
        // Kept outside the lambda: the search stops at the first accepted paragraph, so text then
        // still holds that paragraph's run.
        text = single_text_run(node);
        return text && text->find(VERSION_LABEL) != std::string::npos;
    };
    if (!first_element(*footer, GUMBO_TAG_P, holds_version))
        return std::nullopt;
    return remove_all(*text, VERSION_LABEL);
}

} // namespace product_page
