#pragma once
// The one place where book, unit and word numbers become asset paths. Numbers are written in
// decimal without leading zeros; a word is used verbatim, as written in the content file.

#include <string>

namespace AssetPaths {

/// Content file of a book: "level" + N (a text resource).
std::string contentFile(int book);
/// "bookfront/book" + N.
std::string bookCover(int book);
/// "toplogo/logo" + N.
std::string topLogo(int book);
/// "bookThumb/book" + N + "/img" + k, k counted from 1.
std::string unitThumbnail(int book, int k);
/// "cd/book" + N.
std::string disc(int book);
/// "audio/book" + N + "/Intro".
std::string audioIntro(int book);
/// "audio/book" + N + "/Track " + t with at least three digits ("Track 007", "Track 1000").
std::string audioTrack(int book, int track);
/// "book" + N + "/u" + U + "/" + word: the word's picture and its sound (told apart by kind).
std::string wordAsset(int book, int unit, const std::string& word);

enum class Video { Chant, Story, Song };
/// mediaFolder + "/video/book" + N + "/chant/chant" + U + ".mp4" (story, song alike).
std::string unitVideo(const std::string& mediaFolder, int book, Video video, int unit);
/// mediaFolder + "/video/themeSong.mp4".
std::string themeSong(const std::string& mediaFolder);

}  // namespace AssetPaths
