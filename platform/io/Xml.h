#pragma once
// A small XML reader: parse a document from a string, select child elements by a slash-separated
// path of element names, count and index node lists, and read inner text. Nodes and lists keep
// their document alive, so a list taken from a document stays valid after the document holder
// loads another file.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class XmlNodeList;

class XmlNode {
 public:
  XmlNode() = default;
  bool valid() const { return node_ != nullptr; }
  explicit operator bool() const { return valid(); }
  std::string name() const;
  /// All text below the element, concatenated in document order, exactly as written.
  std::string innerText() const;
  /// Child elements along a slash-separated path of names ("data/unit"), in document order.
  XmlNodeList selectNodes(std::string_view path) const;

 private:
  friend class XmlDocument;
  XmlNode(std::shared_ptr<void> doc, void* node) : doc_(std::move(doc)), node_(node) {}
  std::shared_ptr<void> doc_;
  void* node_ = nullptr;
};

class XmlNodeList {
 public:
  XmlNodeList() = default;
  explicit XmlNodeList(std::vector<XmlNode> nodes) : nodes_(std::move(nodes)) {}
  int count() const { return static_cast<int>(nodes_.size()); }
  /// Element `index`, or an invalid node when out of range.
  XmlNode item(int index) const;
  bool empty() const { return nodes_.empty(); }

 private:
  std::vector<XmlNode> nodes_;
};

class XmlDocument {
 public:
  XmlDocument();
  /// Parses `text`, replacing the document only when it is well-formed and its elements nest at
  /// most kMaxDepth levels; false (with `error`) if not.
  bool loadXml(std::string_view text, std::string* error = nullptr);
  /// The document node: selecting "data/unit" from it finds the `unit` children of the element `data`.
  XmlNode root() const;
  XmlNodeList selectNodes(std::string_view path) const { return root().selectNodes(path); }

 /// Far beyond any content file (data/unit/word is three), and shallow enough that nothing that
  /// walks the tree has to care about depth.
  static constexpr int kMaxDepth = 64;

 private:
  std::shared_ptr<void> doc_;
};
