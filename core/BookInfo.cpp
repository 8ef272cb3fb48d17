/*
 * Loads a book's content file and hands out its units and words. xmlLoad parses through
 * loadContentFile, which takes any document, and then refills the class-wide lists. wordsOfUnit
 * works on whichever unit list it is given, finding the element with unitOf and capping the words
 * with boundWordCount.
 */
#include "core/BookInfo.h"

#include "core/AssetPaths.h"
#include "platform/scene/Engine.h"

BookInfo* BookInfo::instance = nullptr;
int BookInfo::bookNumber = BOOKPAL_BOOK;
int BookInfo::unitNumber = 1;
bool BookInfo::actContent = false;
XmlDocument BookInfo::xmlDoc;
std::optional<XmlNodeList> BookInfo::unitnodes;
std::optional<XmlNodeList> BookInfo::audionodes;

BookInfo* BookInfo::getInstance() {
  // The handle carries no state, so one free-standing object serves the whole process.
  static BookInfo handle;
  if (!instance) instance = &handle;
  return instance;
}

void BookInfo::xmlLoad() {
  const std::string path = AssetPaths::contentFile(bookNumber);
  // Both lists are selected anew after each successful parse, because lists taken earlier belong
  // to the document just replaced.
  if (!loadContentFile(xmlDoc, path, "xmlLoad")) return;
  unitnodes = xmlDoc.selectNodes("data/unit");
  audionodes = xmlDoc.selectNodes("data/audio");
  debugLog("unitnodes.Count : " + std::to_string(unitnodes->count()));
}

bool BookInfo::loadContentFile(XmlDocument& doc, const std::string& path, std::string_view who) {
  auto text = Engine::current().resources().loadText(path);
  if (!text) {
    debugLog(std::string(who) + ": no content file " + path);
    return false;
  }
  // Parsed into a fresh document that replaces the old one only when it is well-formed, so lists
  // taken from the previous load are never left pointing into a half-parsed document.
  std::string error;
  if (!doc.loadXml(*text, &error)) {
    debugLog(std::string(who) + ": " + path + " is not well-formed XML (" + error + ")");
    return false;
  }
  return true;
}

// A missing list or unit gives nullopt, but a unit without word elements gives an empty vector, so
// callers can tell the two apart. Unit 3 reads item 2.
std::optional<std::vector<std::string>> BookInfo::wordsOfUnit(const std::optional<XmlNodeList>& units, int unit) {
  if (!units) return std::nullopt;
  XmlNode u = unitOf(*units, unit);
  if (!u) return std::nullopt;
  XmlNodeList words = u.selectNodes("word");
  std::vector<std::string> out;
  const int count = boundWordCount(words.count(), unit, "wordsOfUnit");
  for (int i = 0; i < count; ++i) out.push_back(words.item(i).innerText());
  return out;
}

// A count of exactly 100 passes without a log line; 120 is logged and becomes 100.
int BookInfo::boundWordCount(int count, int unit, std::string_view who) {
  if (count <= kMaxWords) return count;
  debugLog(std::string(who) + ": unit " + std::to_string(unit) + " has " + std::to_string(count) + " words; the first " +
           std::to_string(kMaxWords) + " are used");
  return kMaxWords;
}

// `instance` is kept, so pointers from getInstance stay valid across a reset.
void BookInfo::resetState() {
  bookNumber = BOOKPAL_BOOK;
  unitNumber = 1;
  actContent = false;
  xmlDoc = XmlDocument();
  unitnodes.reset();
  audionodes.reset();
}
