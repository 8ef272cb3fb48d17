/*
 * Builds asset paths by plain concatenation, without checking that a number is in range or that
 * the asset exists. Numbers are written by num(), and only audio tracks are padded afterwards.
 */
#include "core/AssetPaths.h"

namespace AssetPaths {

static std::string num(int n) { return std::to_string(n); }

std::string contentFile(int book) { return "level" + num(book); }
std::string bookCover(int book) { return "bookfront/book" + num(book); }
std::string topLogo(int book) { return "toplogo/logo" + num(book); }
std::string unitThumbnail(int book, int k) { return "bookThumb/book" + num(book) + "/img" + num(k); }
std::string disc(int book) { return "cd/book" + num(book); }
std::string audioIntro(int book) { return "audio/book" + num(book) + "/Intro"; }

std::string audioTrack(int book, int track) {
  std::string digits = num(track);
  // Padded on the left to three digits; a minus sign, if ever given, stays in front.
  bool negative = !digits.empty() && digits[0] == '-';
  // The sign is split off so that the zeros go between it and the digits: 7 gives "007", -7 gives
  // "-007", and 1000 stays as it is.
  std::string body = negative ? digits.substr(1) : digits;
  if (body.size() < 3) body.insert(0, 3 - body.size(), '0');
  return "audio/book" + num(book) + "/Track " + (negative ? "-" : "") + body;
}

std::string wordAsset(int book, int unit, const std::string& word) {
  return "book" + num(book) + "/u" + num(unit) + "/" + word;
}

std::string unitVideo(const std::string& mediaFolder, int book, Video video, int unit) {
  // Any value other than Chant or Story takes the song path.
  const char* part = video == Video::Chant ? "/chant/chant" : video == Video::Story ? "/story/story" : "/song/song";
  return mediaFolder + "/video/book" + num(book) + part + num(unit) + ".mp4";
}

std::string themeSong(const std::string& mediaFolder) { return mediaFolder + "/video/themeSong.mp4"; }

}  // namespace AssetPaths
