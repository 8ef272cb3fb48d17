#pragma once
// Whether a sound file holds all it says it holds. The decoder plays a WAV cut short (a copy
// that stopped) to where its bytes end, without a word; the content check asks here instead.

#include <string>

#include "platform/io/FileSource.h"

/// Why the sound in `source` is cut short: a WAV whose data chunk claims more bytes than follow
/// it. Empty for a whole WAV, a WAV whose writer left the length open (0 or 0xFFFFFFFF), and any
/// other format (the decoder names what it cannot read).
std::string soundCutShort(FileSource& source);
