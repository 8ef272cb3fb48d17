/*
 * Turns the command line into a RunOptions and picks the one way the program runs. parseRunOptions
 * walks the words once, left to right, writing each accepted value straight into the caller's
 * options, so defaults survive for flags not given and a repeated flag keeps its last value. It
 * stops at the first bad word with the reason in error; what was read before stays written.
 * chooseRunMode then settles flags that were given together.
 */
#include "app/RunOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "core/NumberText.h"

const char* usageText() {
  return "usage: bookpal [--content DIR] [--window WxH] [--headless] [--seconds S] [--frames N]\n"
         "               [--seed N] [--script FILE [--shots DIR] [--live]] [--tour DIR [--in-window]] [--log FILE] [--scene NAME]\n"
         "               [--grown-up-gate on|off]\n"
         "  --window WxH   a window of that size (default: full screen on a device, 1280x800 on a desktop)\n"
         "  --headless     no window; runs --seconds (default 3) or --frames on a fixed clock\n"
         "  --script FILE  runs the script headless on a fixed clock; screenshots go to --shots (default .)\n"
         "  --live         plays the --script in the window on the wall clock instead, taking no screenshots\n"
         "  --tour DIR     runs every tour script of the content, screenshots into DIR\n"
         "  --in-window    draws the tour's screenshots in a real window (BOOKPAL_RENDERER chooses its renderer)\n"
         "  --log FILE     the debug log also goes to FILE\n"
         "  --scene NAME   starts in that scene of the scene list (Showcase, Tower) instead of Main\n"
         "  --grown-up-gate on|off  the exit prompt's Yes wants a 2 s hold or a two-finger press (default: the build's)\n"
         "       bookpal check [--content DIR] [--book N] [--strict]\n"
         "  check          reads the whole content pack, prints one line per fault and per warning and a\n"
         "                 summary; exit status 0 when it has no faults (with --strict: no warnings either)\n";
}

// Leaves out as it was when the text is no number.
static bool toNumber(const std::string& text, double& out) {
  auto n = parseDecimalNumber(text);
  if (n) out = *n;
  return n.has_value();
}

// Splits at the first x, so 1280x800 gives 1280 and 800. Both sides must be whole and from 1 to
// 16384; w and h are written only after both pass, so a refused size leaves the old one in place.
static bool toWindowSize(const std::string& text, int& w, int& h) {
  size_t x = text.find('x');
  double dw = 0, dh = 0;
  if (x == std::string::npos || !toNumber(text.substr(0, x), dw) || !toNumber(text.substr(x + 1), dh)) return false;
  if (dw < 1 || dh < 1 || dw > 16384 || dh > 16384 || dw != std::floor(dw) || dh != std::floor(dh)) return false;
  w = int(dw);
  h = int(dh);
  return true;
}

bool parseRunOptions(const std::vector<std::string>& args, RunOptions& o, std::string& error) {
  // Only the first word can choose the check; later on it is refused like other words that are no
  // flag.
  o.check = !args.empty() && args[0] == "check";
  for (size_t i = o.check ? 1 : 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Takes the next word whatever it looks like and moves i past it, so the loop does not read it
    // as a flag: --log --headless sets the log path to --headless.
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = flag + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    double d = 0;
    if (o.check && flag != "--content" && flag != "--book" && flag != "--strict" && flag != "--help" && flag != "-h") {
      error = "bookpal check takes only --content DIR, --book N and --strict, not " + flag;
      return false;
    }
    if (flag == "--help" || flag == "-h") {
      o.help = true;
    } else if (flag == "--strict" && o.check) {
      o.strict = true;
    } else if (flag == "--headless") {
      o.headless = true;
    } else if (flag == "--live") {
      o.live = true;
    } else if (flag == "--in-window") {
      o.inWindow = true;
    } else if (flag == "--content" || flag == "--script" || flag == "--shots" || flag == "--tour" || flag == "--log") {
      if (!value(v)) return false;
      // The comma sets error first and then yields false as the returned value.
      if (v.empty()) return error = flag + " needs a value", false;
      (flag == "--content" ? o.content : flag == "--script" ? o.script : flag == "--shots" ? o.shots : flag == "--tour" ? o.tour : o.log) = v;
    } else if (flag == "--scene") {
      if (!value(v)) return false;
      if (v.empty()) return error = flag + " needs a value", false;
      o.scene = v;
    } else if (flag == "--window") {
      if (!value(v)) return false;
      if (!toWindowSize(v, o.windowWidth, o.windowHeight)) return error = "--window wants WIDTHxHEIGHT, e.g. 1280x800, not \"" + v + "\"", false;
      o.windowGiven = true;
    } else if (flag == "--seconds") {
      if (!value(v)) return false;
      if (!toNumber(v, d) || d < 0) return error = "--seconds wants a number of seconds, not \"" + v + "\"", false;
      o.seconds = d;
    } else if (flag == "--frames") {
      if (!value(v)) return false;
      // The range is checked before the cast, so the int can hold it; 2.5 fails the floor test.
      if (!toNumber(v, d) || d < 1 || d > 1e9 || d != std::floor(d)) return error = "--frames wants a whole number, not \"" + v + "\"", false;
      o.frames = int(d);
    } else if (flag == "--book" && o.check) {
      if (!value(v)) return false;
      if (!toNumber(v, d) || d < 0 || d > 6 || d != std::floor(d)) return error = "--book wants a book number 0 to 6, not \"" + v + "\"", false;
      o.book = int(d);
    } else if (flag == "--grown-up-gate") {
      if (!value(v)) return false;
      if (v != "on" && v != "off") return error = "--grown-up-gate wants on or off, not \"" + v + "\"", false;
      o.grownUpGate = v == "on";
    } else if (flag == "--seed") {
      if (!value(v)) return false;
      char* end = nullptr;
      errno = 0;
      unsigned long long seed = std::strtoull(v.c_str(), &end, 10);
      // strtoull alone would skip leading spaces and take -1 as a huge number, so the first
      // character must be a digit. errno, cleared above, reports a value too large for the type,
      // and a leftover such as the x of 12x shows at end.
      if (v.empty() || v[0] < '0' || v[0] > '9' || errno != 0 || *end != '\0')
        return error = "--seed wants a whole number, not \"" + v + "\"", false;
      o.seed = seed;
    } else {
      error = "unknown option " + flag;
      return false;
    }
  }
  return true;
}

// --live matters only beside --script: alone it still gives Window, or Headless with --headless. A
// tour wins over a script given with it.
RunMode chooseRunMode(const RunOptions& o) {
  if (o.check) return RunMode::Check;
  if (!o.tour.empty()) return RunMode::Tour;
  if (!o.script.empty()) return o.live ? RunMode::LiveScript : RunMode::Script;
  if (o.headless) return RunMode::Headless;
  return RunMode::Window;
}

bool hasDisplay() {
#ifdef __ANDROID__
  return false;
#else
  // A variable that is set but empty counts as no display.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
#endif
}
