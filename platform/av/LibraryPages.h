#pragma once
// Inside the av library only: the pages of shared libraries that the dynamic loader reads once.
// Loading FFmpeg maps some 130 libraries (codecs, TLS, network, picture formats) and reads
// their symbol tables and relocations, leaving about 20 MB of their file pages mapped into the
// process though decoding an mp4 runs only a little of that code. The pages are the files' own
// (read-only and never written), so they can be let go: what decoding does run is read again
// from the page cache on first use.

#include <set>
#include <string>

/// The files mapped into this process now (from /proc/self/maps).
std::set<std::string> mappedFiles();

/// Lets go of the resident pages of the read-only, unmodified mappings of every file mapped
/// now and not in `before`. Mappings that hold a modified page (relocated data) are kept whole.
/// Returns the kilobytes let go.
long releaseLibraryPages(const std::set<std::string>& before);
