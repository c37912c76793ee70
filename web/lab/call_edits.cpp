/*
 * Reads the lab's edit text into CallEdits and applies those of one list to the program's recorded
 * calls. ParseEdits cuts the text at newlines, and ReadEdit checks each line's words against the
 * three forms. EditedList applies the edits in order to copies kept at their original indices,
 * while a separate order vector tracks the moves. It then rebuilds the list in the final order,
 * marking what was moved and which arguments differ, and Notes writes one line for each call.
 */
#include "call_edits.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// A whole token read as a number of the type's range, or false.
bool ReadLong(const std::string& token, long& out) {
  // Without this, strtol on "" leaves end at the terminator and the token would read as 0.
  if (token.empty()) return false;
  char* end = nullptr;
  // strtol sets errno only on overflow (ERANGE), so a stale value left from earlier would
  // otherwise refuse a good token.
  errno = 0;
  out = std::strtol(token.c_str(), &end, 10);
  // A trailing rest such as "12x" leaves end at 'x' and is refused.
  return errno == 0 && *end == '\0';
}

bool ReadIndex(const std::string& token, int& out) {
  long value = 0;
  // Digits only, so "-1" and "+3" are refused; the INT_MAX check catches tokens like "3000000000"
  // that fit a wider long but not an int.
  if (token.find_first_not_of("0123456789") != std::string::npos || !ReadLong(token, value) ||
      value > INT_MAX)
    return false;
  out = static_cast<int>(value);
  return true;
}

bool ReadDouble(const std::string& token, double& out) {
  if (token.empty()) return false;
  char* end = nullptr;
  // No errno check: "inf", "nan" or an overflow reads as a non-finite value, which Fits refuses
  // later.
  out = std::strtod(token.c_str(), &end);
  return *end == '\0';
}

// The words of a line, split at blanks. (No streams: they would add their locales to every
// program's download.)
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  for (;;) {
    // The carriage return counts as a blank, so lines ending "\r\n" still split cleanly.
    at = line.find_first_not_of(" \t\r", at);
    if (at == std::string::npos) return words;
    // At the last word end is npos: substr takes the rest, and the next search from npos ends the
    // loop.
    const std::size_t end = line.find_first_of(" \t\r", at);
    words.push_back(line.substr(at, end - at));
    at = end;
  }
}

bool ReadEdit(const std::string& line, CallEdit& edit) {
  std::vector<std::string> words = Words(line);
  // Padding to five turns missing fourth and fifth words into empty strings, which the forms then
  // test: "f 2 m -1" has an empty words[4], as 'm' requires.
  if (words.size() < 3 || words.size() > 5) return false;
  words.resize(5);
  const std::string& list = words[0];
  const std::string& what = words[2];
  const std::string& first = words[3];
  const std::string& second = words[4];
  if (list.size() != 1 || list.find_first_of("owf") == std::string::npos || what.size() != 1 ||
      !ReadIndex(words[1], edit.call))
    return false;
  edit.list = list[0];
  edit.what = what[0];
  switch (edit.what) {
    case 'a':
      return ReadIndex(first, edit.arg) && ReadDouble(second, edit.value);
    case 'o':
      return first.empty();
    case 'm':
      // places is read signed, so a negative count moves the call toward the list's start.
      return second.empty() && ReadLong(first, edit.places);
    default:
      return false;
  }
}

// The window is the view's canvas and the main loop its life: neither can go.
bool Fixed(Function function) {
  return function == Function::kCreateWindow || function == Function::kMainLoop;
}

// Moves `call` (an original index) `places` places in `order`, the list's original indices in
// its current order; gives whether it could, within the list.
bool Move(std::vector<int>& order, int call, long places) {
  // The call is always found, because order is a permutation of 0..size-1 and the caller has
  // already checked that edit.call is below size.
  const auto at = std::find(order.begin(), order.end(), call) - order.begin();
  // The target at + places must lie in 0..size-1. With size 5 and at 1, places may run from -1 to
  // 3.
  if (places < -at || places >= long(order.size()) - at) return false;
  const auto to = at + places;
  // Moving forward, for example order [0,1,2,3] with at 1 and places 2 (to 3), rotates [1,2,3]
  // into [2,3,1], giving [0,2,3,1].
  if (to > at)
    std::rotate(order.begin() + at, order.begin() + at + 1, order.begin() + to + 1);
  else
    std::rotate(order.begin() + to, order.begin() + at, order.begin() + at + 1);
  return true;
}

}  // namespace

std::vector<CallEdit> ParseEdits(const char* text) {
  std::vector<CallEdit> edits;
  if (text == nullptr) return edits;
  const std::string all = text;
  // The <= handles a last line with no newline; a trailing empty line fails ReadEdit and is
  // dropped.
  for (std::size_t at = 0; at <= all.size();) {
    std::size_t end = all.find('\n', at);
    if (end == std::string::npos) end = all.size();
    CallEdit edit;
    if (ReadEdit(all.substr(at, end - at), edit)) edits.push_back(edit);
    at = end + 1;
  }
  return edits;
}

std::vector<PlacedCall> EditedList(const std::vector<RecordedCall>& calls, char list,
                                   const std::vector<CallEdit>& edits) {
  std::vector<PlacedCall> placed;
  placed.reserve(calls.size());
  for (std::size_t i = 0; i < calls.size(); ++i) placed.push_back({calls[i], int(i)});
  std::vector<int> order(calls.size());  // original indices, in the list's current order
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = int(i);
  const std::size_t size = calls.size();
  for (const CallEdit& edit : edits) {
    if (edit.list != list || std::size_t(edit.call) >= size) continue;
    // placed stays in original order, so edits find their call by original index whatever moves
    // came before.
    PlacedCall& subject = placed[edit.call];
    const Function function = subject.call.function;
    if (edit.what == 'a') {
      double value = edit.value;
      // Fits may round value to a float. An edit that does not fit leaves the argument as it was.
      if (Fits(function, edit.arg, value)) subject.call.args[edit.arg] = value;
    } else if (edit.what == 'o') {
      if (!Fixed(function)) subject.out = true;
    } else if (!Fixed(function) && Move(order, edit.call, edit.places)) {
      subject.moved = true;
    }
  }
  std::vector<PlacedCall> list_now;
  list_now.reserve(size);
  for (std::size_t at = 0; at < size; ++at) {
    PlacedCall& call = placed[order[at]];
    // A call moved away and back, for example +1 then -1, loses its moved mark.
    call.moved = call.moved && order[at] != int(at);
    for (int j = 0; j < ArgumentCount(call.call.function); ++j)
      if (call.call.args[j] != calls[order[at]].args[j]) call.changed |= 1u << j;
    list_now.push_back(std::move(call));
  }
  return list_now;
}

std::string Notes(const std::vector<PlacedCall>& list) {
  std::string notes;
  for (const PlacedCall& placed : list) {
    std::string marks;
    if (placed.out) marks += ",out";
    if (placed.moved) marks += ",moved";
    // Six is the most arguments any call has, the size of args.
    for (int j = 0; j < 6; ++j)
      if (placed.changed & (1u << j)) marks += ",a" + std::to_string(j);
    notes += std::to_string(placed.original) + ' ' + placed.call.file + ':' +
             std::to_string(placed.call.line) + ' ' + (marks.empty() ? "-" : marks.substr(1)) +
             '\n';
  }
  return notes;
}
