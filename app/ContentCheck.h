#pragma once
// `bookpal check`: reads the whole content pack of one book as the app would and names every
// fault a content author should mend before a child sees it: missing or undecodable pictures,
// sounds and videos, scene and template faults, buttons bound to nothing, words that do not fit
// their labels, and hostile items (paths for words, huge words, oversized pictures). Nothing in
// the pack is trusted: every item is looked up through the confined lookup and bounded.

#include <filesystem>
#include <functional>
#include <string>

struct ContentCheckResult {
  int faults = 0;    ///< what the app cannot show as meant: the pack must be mended
  int warnings = 0;  ///< what it shows in a poorer form (a game that does not start, a word drawn small)
  int units = 0;
  int words = 0;
  int videos = 0;
  int sounds = 0;   ///< word sounds and audio rows
  int pictures = 0;
  int scenes = 0;
  int templates = 0;
};

/// Checks the content folder `content` for book `book`; each fault line and warning line (those
/// start "warning: "), then the summary line, goes to `out`.
ContentCheckResult checkContent(const std::filesystem::path& content, int book,
                                const std::function<void(const std::string&)>& out);

/// The summary line of a result ("bookpal check: clean ...", "bookpal check: clean, 2 warnings ..."
/// or "bookpal check: 3 faults ...").
std::string checkSummary(const ContentCheckResult& result);
