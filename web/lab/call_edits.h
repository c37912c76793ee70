// A learner's changes to the calls of a view: arguments set, calls left out or moved, each
// keyed by the call's place in its list as the program made it.
#pragma once

#include <string>
#include <vector>

#include "recorded_call.h"

// The three lists: 'o' the opening (before the main loop), 'w' the window size's, 'f' the frame's.
struct CallEdit {
  char list;
  int call;   // its index as the program made the list
  char what;  // 'a' an argument set, 'o' left out, 'm' moved
  int arg = 0;
  double value = 0;
  long places = 0;
};

// One edit a line, "L I a J V", "L I o" or "L I m D"; a line that is none of these is passed by.
std::vector<CallEdit> ParseEdits(const char* text);

// A call of a list after the edits: where it came from and what was done to it.
struct PlacedCall {
  RecordedCall call;  // with its arguments as edited
  int original;
  bool out = false;
  bool moved = false;
  unsigned changed = 0;  // bit J: argument J is not the program's
};

// The list as it is executed and shown, the edits of `list` applied in order. Edits of calls or
// arguments the list does not have, values their parameters cannot hold, and moves past either
// end are passed by; the window and the main loop stay where they are.
std::vector<PlacedCall> EditedList(const std::vector<RecordedCall>& calls, char list,
                                   const std::vector<CallEdit>& edits);

// One line a call: "ORIGINAL FILE:LINE MARKS", MARKS "-" or e.g. "out,moved,a0".
std::string Notes(const std::vector<PlacedCall>& list);
