#pragma once
// Where the running program lies, so it can find what was built or installed with it.

#include <filesystem>

/// The folder of the running program, its links resolved; empty where the system does not say.
std::filesystem::path programFolder();
