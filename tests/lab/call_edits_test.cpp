// The lab's edits of a list: what each text of edits makes of a list, in order, marks and the
// edited call's text; lines that are not edits, and values a parameter cannot hold, change
// nothing.
#include "call_edits.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

RecordedCall Call(Function function, std::vector<double> args, const char* file, int line) {
  RecordedCall call{function, {}, file, line};
  for (std::size_t i = 0; i < args.size(); ++i) call.args[i] = args[i];
  return call;
}

std::vector<RecordedCall> List() {
  std::vector<RecordedCall> list = {
      Call(Function::kClear, {GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT}, "src/d.cpp", 1),
      Call(Function::kBegin, {GL_POLYGON}, "src/a.cpp", 1),
      Call(Function::kVertex3f, {1, 2, 3}, "src/a.cpp", 2),
      Call(Function::kEnd, {}, "src/a.cpp", 3),
      Call(Function::kTranslatef, {1, 0, 0}, "src/b.cpp", 10),
      Call(Function::kRotatef, {90, 0, 1, 0}, "src/b.cpp", 11),
      Call(Function::kSolidTorus, {0.15, 0.4, 5, 100}, "src/c.cpp", 5),
      Call(Function::kCreateWindow, {}, "src/e.cpp", 9),
  };
  list.back().title = "Car";
  return list;
}

// Each call as "ORIGINAL MARKS", in the list's order after the edits.
std::string Order(const std::vector<PlacedCall>& list) {
  std::string order;
  const std::string notes = Notes(list);
  for (std::size_t at = 0, end; (end = notes.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = notes.substr(at, end - at);
    order += (order.empty() ? "" : " ") + line.substr(0, line.find(' ')) + ':' +
             line.substr(line.rfind(' ') + 1);
  }
  return order;
}

const std::string kUnedited = "0:- 1:- 2:- 3:- 4:- 5:- 6:- 7:-";

struct Case {
  const char* edits;
  std::string order;
  int shown = -1;  // the call whose text is checked, by its position after the edits
  const char* text = "";
};

const Case kCases[] = {
    {"", kUnedited, 0, "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)"},
    // Moves, in the list as it stands; only the call moved is marked.
    {"f 4 m 1", "0:- 1:- 2:- 3:- 5:- 4:moved 6:- 7:-", 4, "glRotatef(90, 0, 1, 0)"},
    {"f 5 m -1", "0:- 1:- 2:- 3:- 5:moved 4:- 6:- 7:-"},
    {"f 4 m 1\nf 4 m -1", kUnedited},
    {"f 0 m 6", "1:- 2:- 3:- 4:- 5:- 6:- 0:moved 7:-"},
    {"f 4 m 1\nf 5 m 2", "0:- 1:- 2:- 3:- 4:- 6:- 5:moved 7:-"},
    // Arguments, as the parameter holds them; the program's own value is no change.
    {"f 6 a 3 7", "0:- 1:- 2:- 3:- 4:- 5:- 6:a3 7:-", 6, "glutSolidTorus(0.15, 0.4, 5, 7)"},
    {"f 6 a 2 -3\nf 6 a 0 2", "0:- 1:- 2:- 3:- 4:- 5:- 6:a0,a2 7:-", 6,
     "glutSolidTorus(2, 0.4, -3, 100)"},
    {"f 2 a 0 0.1", "0:- 1:- 2:a0 3:- 4:- 5:- 6:- 7:-", 2, "glVertex3f(0.1, 2, 3)"},
    {"f 2 a 0 1", kUnedited},
    {"f 2 a 0 5\nf 2 a 0 1", kUnedited},
    {"f 1 a 0 4", "0:- 1:a0 2:- 3:- 4:- 5:- 6:- 7:-", 1, "glBegin(GL_TRIANGLES)"},
    {"f 0 a 0 0", "0:a0 1:- 2:- 3:- 4:- 5:- 6:- 7:-", 0, "glClear(0)"},
    {"f 0 a 0 17664", "0:a0 1:- 2:- 3:- 4:- 5:- 6:- 7:-", 0,
     "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT)"},
    {"f 0 a 0 1", "0:a0 1:- 2:- 3:- 4:- 5:- 6:- 7:-", 0, "glClear(1)"},
    // Left out: still listed, at its place.
    {"f 3 o", "0:- 1:- 2:- 3:out 4:- 5:- 6:- 7:-", 3, "glEnd()"},
    {"f 3 o\r\nf 3 m -2\nf 2 a 2 -1", "0:- 3:out,moved 1:- 2:a2 4:- 5:- 6:- 7:-", 1, "glEnd()"},
    // The window stays; edits of the other lists are theirs.
    {"f 7 o\nf 7 m -1", kUnedited, 7, "glutCreateWindow(\"Car\")"},
    {"w 3 o\no 2 a 0 9", kUnedited},
    // Not edits, or not for this list: passed by, the good lines among them still taken.
    {"f 3", kUnedited},
    {"x 3 o", kUnedited},
    {"f -1 o", kUnedited},
    {"f 3 o extra", kUnedited},
    {"f 3 out", kUnedited},
    {"f 2 a 0", kUnedited},
    {"f 2 a 0 5 6", kUnedited},
    {"f 2 a x 5", kUnedited},
    {"f 2 a 0 5x", kUnedited},
    {"f 3 m", kUnedited},
    {"f 3 m 1.5", kUnedited},
    {"f 3 m 99999999999999999999999", kUnedited},
    {"f 99999999999999999999 o", kUnedited},
    {"f 8 o", kUnedited},
    {"f 0 m -1", kUnedited},
    {"f 7 m 1", kUnedited},
    {"f 4 m 4", kUnedited},
    {"f 2 a 3 5", kUnedited},
    {"f 2 a -1 5", kUnedited},
    {"f 2 a 0 nan\nf 2 a 0 inf\nf 2 a 0 -inf\nf 2 a 0 1e999\nf 2 a 0 1e39", kUnedited},
    {"f 6 a 3 7.5\nf 6 a 3 3e9", kUnedited},
    {"f 1 a 0 -1\nf 1 a 0 4294967296\nf 1 a 0 0.5", kUnedited},
    {"ff 3 o\n f 3 o", "0:- 1:- 2:- 3:out 4:- 5:- 6:- 7:-"},
    {"\n\n\xff\x01 f", kUnedited},
};

TEST(CallEdits, MakeTheListAsExecutedAndShown) {
  const std::vector<RecordedCall> list = List();
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string("edits: \"") + c.edits + '"');
    const std::vector<PlacedCall> edited = EditedList(list, 'f', ParseEdits(c.edits));
    ASSERT_EQ(edited.size(), list.size());
    EXPECT_EQ(Order(edited), c.order);
    if (c.shown >= 0) {
      EXPECT_EQ(Text(edited[c.shown].call), c.text);
    }
  }
}

TEST(CallEdits, NotesNameTheSourceLineOfEachCall) {
  const std::vector<PlacedCall> edited = EditedList(List(), 'f', ParseEdits("f 6 m -2\nf 6 o"));
  EXPECT_EQ(Notes(edited),
            "0 src/d.cpp:1 -\n1 src/a.cpp:1 -\n2 src/a.cpp:2 -\n3 src/a.cpp:3 -\n"
            "6 src/c.cpp:5 out,moved\n4 src/b.cpp:10 -\n5 src/b.cpp:11 -\n7 src/e.cpp:9 -\n");
  EXPECT_TRUE(ParseEdits(nullptr).empty());
}

// Texts of edits made at random, mostly in the shape of edits, of good and bad words: each list
// made is the program's calls, each once, whatever the text.
TEST(CallEdits, AnyTextKeepsEveryCallOnce) {
  const char* const kLists[] = {"f", "f", "w", "x", ""};
  const char* const kWhat[] = {"a", "o", "m", "m", "q"};
  const char* const kNumbers[] = {"0",  "1",    "2",   "3",   "7",          "8",  "-1", "-2", "-7",
                                  "-8", "1e39", "nan", "0.5", "2147483648", "+1", "x",  ""};
  std::mt19937 random(44);
  const auto pick = [&random](const auto& words) {
    return std::string(words[random() % std::size(words)]);
  };
  const std::vector<RecordedCall> list = List();
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (auto line = random() % 8; line > 0; --line) {
      text += pick(kLists) + ' ' + pick(kNumbers) + ' ' + pick(kWhat);
      for (auto number = random() % 4; number > 0; --number) text += ' ' + pick(kNumbers);
      text += random() % 8 ? "\n" : "\r\n";
    }
    const std::vector<PlacedCall> edited = EditedList(list, 'f', ParseEdits(text.c_str()));
    std::vector<int> originals;
    originals.reserve(edited.size());
    for (const PlacedCall& placed : edited) originals.push_back(placed.original);
    std::sort(originals.begin(), originals.end());
    ASSERT_EQ(originals, std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7})) << text;
  }
}

}  // namespace
