/*
 * Wraps pugixml behind opaque node pointers: a document parses text, its root starts a search, and
 * nodes give their names, text and matching descendants by path.
 */
#include "platform/Xml.h"

#include <pugixml.hpp>

static pugi::xml_node asNode(void* p) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(p)); }

std::string XmlNode::name() const { return valid() ? asNode(node_).name() : std::string(); }

// Walks the tree in document order, going down into child elements, so <a>x<b>y</b>z</a> gives
// "xyz". Comments and processing instructions add nothing.
static void appendText(pugi::xml_node n, std::string& out) {
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    else if (c.type() == pugi::node_element) appendText(c, out);
  }
}

std::string XmlNode::innerText() const {
  std::string text;
  if (valid()) appendText(asNode(node_), text);
  return text;
}

// Goes down one level per step: "a/b" first collects every child a, then every child b of those.
// Empty steps are skipped, so "a//b" equals "a/b" and an empty path gives the node itself. An
// invalid node gives an empty list.
XmlNodeList XmlNode::selectNodes(std::string_view path) const {
  std::vector<pugi::xml_node> level;
  if (valid()) level.push_back(asNode(node_));
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string step(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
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
  // Parsing into a fresh document leaves the current one untouched when the text is malformed.
  auto doc = std::make_shared<pugi::xml_document>();
  // parse_ws_pcdata keeps text made only of whitespace, which pugixml drops by default and
  // innerText() would then lack.
  pugi::xml_parse_result r = doc->load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata);
  if (!r) {
    if (error) *error = std::string(r.description()) + " at offset " + std::to_string(r.offset);
    return false;
  }
  doc_ = std::move(doc);
  return true;
}

// This is the document node above the top element, so a path from here must begin with the top
// element's name.
XmlNode XmlDocument::root() const {
  auto* doc = static_cast<pugi::xml_document*>(doc_.get());
  return XmlNode(doc_, doc->internal_object());
}
