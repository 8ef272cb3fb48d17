/*
 * Wraps pugixml behind untyped pointers, which are cast back to its types here. A load parses into
 * a fresh document and checks its depth before swapping it in; root then hands out the document
 * node, and selections step down from it one path name at a time. Each selected node shares
 * ownership of the tree its raw pointer points into.
 */
#include "platform/io/Xml.h"

#include <pugixml.hpp>

#include <algorithm>

static pugi::xml_node asNode(void* p) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(p)); }

std::string XmlNode::name() const { return valid() ? asNode(node_).name() : std::string(); }

// Steps to the node after `n` in document order without leaving `top`'s subtree (null at its end).
// `descend` false skips n's children. A loop, not recursion, so depth costs no stack.
static pugi::xml_node nextInside(pugi::xml_node n, pugi::xml_node top, bool descend = true) {
  if (descend && n.first_child()) return n.first_child();
  // Stopping at top itself keeps the walk from straying into top's own siblings.
  for (; n && n != top; n = n.parent())
    if (n.next_sibling()) return n.next_sibling();
  return {};
}

static void appendText(pugi::xml_node top, std::string& out) {
  for (pugi::xml_node c = nextInside(top, top); c; c = nextInside(c, top, c.type() == pugi::node_element)) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
  }
}

// How deep nodes nest below `top` (an element holding text is two), counted without recursion;
// stops once past `limit`.
static int nodeDepth(pugi::xml_node top, int limit) {
  // For <a>text</a> under a document, a counts 1 and its text 2.
  int depth = 1, deepest = top.first_child() ? 1 : 0;
  for (pugi::xml_node n = top.first_child(); n;) {
    if (n.first_child()) {
      n = n.first_child();
      deepest = std::max(deepest, ++depth);
      // With a limit of 64 the walk ends at 65, enough for loadXml to refuse.
      if (deepest > limit) break;
      continue;
    }
    while (n && n != top && !n.next_sibling()) {
      n = n.parent();
      --depth;
    }
    if (!n || n == top) break;
    n = n.next_sibling();
  }
  return deepest;
}

std::string XmlNode::innerText() const {
  std::string text;
  if (valid()) appendText(asNode(node_), text);
  return text;
}

XmlNodeList XmlNode::selectNodes(std::string_view path) const {
  std::vector<pugi::xml_node> level;
  if (valid()) level.push_back(asNode(node_));
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string step(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Empty steps are skipped, so "a//b" selects as "a/b" does, and an empty path yields the
    // starting node itself.
    if (step.empty()) continue;
    std::vector<pugi::xml_node> next;
    for (auto& n : level)
      for (pugi::xml_node c = n.child(step.c_str()); c; c = c.next_sibling(step.c_str())) next.push_back(c);
    level = std::move(next);
  }
  std::vector<XmlNode> nodes;
  nodes.reserve(level.size());
  for (auto& n : level) nodes.push_back(XmlNode(doc_, n.internal_object()));
  return XmlNodeList(std::move(nodes));
}

XmlNode XmlNodeList::item(int index) const {
  if (index < 0 || index >= count()) return {};
  return nodes_[static_cast<size_t>(index)];
}

XmlDocument::XmlDocument() : doc_(std::make_shared<pugi::xml_document>()) {}

bool XmlDocument::loadXml(std::string_view text, std::string* error) {
  auto doc = std::make_shared<pugi::xml_document>();
  // parse_ws_pcdata keeps whitespace-only text, which parse_default alone drops and innerText
  // would then lose.
  pugi::xml_parse_result r = doc->load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata);
  if (!r) {
    if (error) *error = std::string(r.description()) + " at offset " + std::to_string(r.offset);
    return false;
  }
  if (nodeDepth(*doc, kMaxDepth) > kMaxDepth) {
    if (error) *error = "elements nest deeper than " + std::to_string(kMaxDepth) + " levels";
    return false;
  }
  // Replacing the pointer, not the tree's contents, leaves nodes taken from the previous document
  // usable.
  doc_ = std::move(doc);
  return true;
}

XmlNode XmlDocument::root() const {
  auto* doc = static_cast<pugi::xml_document*>(doc_.get());
  return XmlNode(doc_, doc->internal_object());
}
