#pragma once
// BookInfo holds the book state that every screen shares and that survives scene switches: the
// book this build serves, the unit the child chose, whether the main screen must reopen straight
// onto that unit's menu, and the parsed content file with its unit and audio lists. All of it is
// class-wide and lives for the whole process; an instance is only a handle for the accessors.

#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/io/Xml.h"

#ifndef BOOKPAL_BOOK
#define BOOKPAL_BOOK 4
#endif

class BookInfo : public Component {
 public:
  static BookInfo* instance;
  static int bookNumber;
  static int unitNumber;
  static bool actContent;
  static XmlDocument xmlDoc;
  /// "data/unit" and "data/audio" of the content file; absent until a load succeeds.
  static std::optional<XmlNodeList> unitnodes;
  static std::optional<XmlNodeList> audionodes;

  /// The shared handle, made on first use.
  static BookInfo* getInstance();
  /// Loads the content file "level" + bookNumber into xmlDoc and selects the two lists. A missing
  /// or malformed file ends the load with one log line and leaves the state as it was.
  void xmlLoad();
  /// Reads the content file at `path` into `doc` (the game views keep copies of their own). A
  /// missing or malformed file writes one line from `who` and leaves `doc` as it was.
  static bool loadContentFile(XmlDocument& doc, const std::string& path, std::string_view who);

  int getBookNumber() const { return bookNumber; }
  void setBookNumber(int index) { bookNumber = index; }
  int getUnitNumber() const { return unitNumber; }
  void setUnitNumber(int index) { unitNumber = index; }
  const XmlDocument& getXmlDoc() const { return xmlDoc; }
  void setXmlDoc(const XmlDocument& data) { xmlDoc = data; }
  const std::optional<XmlNodeList>& getUnitnodes() const { return unitnodes; }
  void setUnitnodes(const XmlNodeList& data) { unitnodes = data; }
  const std::optional<XmlNodeList>& getAudionodes() const { return audionodes; }
  void setAudionodes(const XmlNodeList& data) { audionodes = data; }
  bool getActContent() const { return actContent; }
  void setActContent(bool flag) { actContent = flag; }

  /// The element of unit `unit` (counted from 1) in a "data/unit" list; empty for a number outside
  /// the list, the first unit's predecessors included (no `unit - 1` below the integer range).
  static XmlNode unitOf(const XmlNodeList& units, int unit) { return unit > 0 ? units.item(unit - 1) : XmlNode(); }
  /// The `word` texts of unit `unit` (from 1) of a "data/unit" list, at most kMaxWords of them;
  /// nothing when the unit is missing.
  static std::optional<std::vector<std::string>> wordsOfUnit(const std::optional<XmlNodeList>& units, int unit);
  /// The most words of one unit that the deck and the games take: a unit of a book has a dozen,
  /// and every word becomes nodes that live and draw each frame.
  static constexpr int kMaxWords = 100;
  /// `count` words of unit `unit` bounded to kMaxWords, with one log line from `who` when cut.
  static int boundWordCount(int count, int unit, std::string_view who);
  /// Back to the state of a fresh launch (tests start from it).
  static void resetState();

  static void describe(ComponentTypeBuilder<BookInfo>&) {}
};
