// Feeds arbitrary bytes as the content file: parse, select the lists, read every unit's words
// and the audio count, as the screens do.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/BookInfo.h"
#include "core/NumberText.h"
#include "platform/Xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  XmlDocument doc;
  if (!doc.loadXml(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  std::optional<XmlNodeList> units = doc.selectNodes("data/unit");
  for (int u = 0; u <= units->count() + 1; ++u) BookInfo::wordsOfUnit(units, u);
  XmlNodeList audio = doc.selectNodes("data/audio");
  parseDecimalInt(audio.item(0).innerText());
  return 0;
}
