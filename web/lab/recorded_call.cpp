/*
 * Keeps a table of GL and GLUT signatures indexed by Function, giving each function's name,
 * argument count and argument kinds. Fits uses the kind to check an edited value and to round it
 * to what the parameter holds. Text uses the kind to cast each stored double back to the
 * parameter's type before call_text writes it. The table's length is tied to the enum by a static
 * assertion, but the order of its rows is not checked.
 */
#include "recorded_call.h"

#include <GL/gl.h>

#include <cfloat>
#include <cmath>
#include <iterator>
#include <limits>

#include "call_text.h"

namespace {

// How each argument is passed, and so written and bounded.
enum class Kind { kFloat, kDouble, kInt, kEnum, kClearBits, kDisplayMode };

struct Signature {
  const char* name;
  int count;
  Kind kinds[6];
};

constexpr Kind F = Kind::kFloat;
constexpr Kind D = Kind::kDouble;
constexpr Kind I = Kind::kInt;
constexpr Kind E = Kind::kEnum;

// Of indexes this table by int(function), so its rows must follow the enumerators of Function in
// the same order.
const Signature kSignatures[] = {
    {"glBegin", 1, {E}},
    {"glEnd", 0, {}},
    {"glVertex3f", 3, {F, F, F}},
    {"glColor3f", 3, {F, F, F}},
    {"glRotatef", 4, {F, F, F, F}},
    {"glTranslatef", 3, {F, F, F}},
    {"glScalef", 3, {F, F, F}},
    {"glPushMatrix", 0, {}},
    {"glPopMatrix", 0, {}},
    {"glMatrixMode", 1, {E}},
    {"glLoadIdentity", 0, {}},
    {"glClearColor", 4, {F, F, F, F}},
    {"glClear", 1, {Kind::kClearBits}},
    {"glViewport", 4, {I, I, I, I}},
    {"glOrtho", 6, {D, D, D, D, D, D}},
    {"glutSolidTorus", 4, {D, D, I, I}},
    {"glutSwapBuffers", 0, {}},
    {"glutInitWindowSize", 2, {I, I}},
    {"glutInitDisplayMode", 1, {Kind::kDisplayMode}},
    {"glutCreateWindow", 0, {}},
    {"glEnable", 1, {E}},
    {"glutMainLoop", 0, {}},
};
static_assert(std::size(kSignatures) == std::size_t(Function::kMainLoop) + 1,
              "one signature a function");

const Signature& Of(Function function) { return kSignatures[int(function)]; }

// 2.5 fails the floor test, and 3e9 fails an int's range.
bool Whole(double value, double low, double high) {
  return value == std::floor(value) && value >= low && value <= high;
}

std::string ArgumentText(Kind kind, double value) {
  switch (kind) {
    case Kind::kFloat:
      return call_text::Text(static_cast<float>(value));
    case Kind::kDouble:
      return call_text::Text(value);
    case Kind::kInt:
      return call_text::Text(static_cast<int>(value));
    case Kind::kEnum:
      return call_text::Text(static_cast<GLenum>(value));
    case Kind::kClearBits:
      return call_text::Text(call_text::ClearBits{static_cast<GLbitfield>(value)});
    case Kind::kDisplayMode:
      return call_text::Text(call_text::DisplayMode{static_cast<unsigned int>(value)});
  }
  // Reached only for a Kind value outside its enumerators.
  return "";
}

}  // namespace

const char* Name(Function function) { return Of(function).name; }
int ArgumentCount(Function function) { return Of(function).count; }

bool Fits(Function function, int arg, double& value) {
  // Non-finite values are refused here, so NaN and infinity never reach the casts below.
  if (arg < 0 || arg >= ArgumentCount(function) || !std::isfinite(value)) return false;
  switch (Of(function).kinds[arg]) {
    case Kind::kFloat:
      // Past a float's range the conversion is undefined.
      if (std::fabs(value) > FLT_MAX) return false;
      // For example, 0.1 becomes 0.100000001490116…, and EditedList then compares this rounded
      // value with the program's.
      value = static_cast<float>(value);
      return true;
    case Kind::kDouble:
      return true;
    case Kind::kInt:
      return Whole(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    case Kind::kEnum:
    case Kind::kClearBits:
    case Kind::kDisplayMode:
      // Enums, clear masks and display modes must be whole and unsigned, so a negative value is
      // refused.
      return Whole(value, 0, std::numeric_limits<unsigned int>::max());
  }
  return false;
}

std::string Text(const RecordedCall& call) {
  const Signature& signature = Of(call.function);
  // The title is this call's only argument, and it is held in title rather than in args.
  if (call.function == Function::kCreateWindow) {
    const std::string title = call_text::Text(call.title.c_str());
    return call_text::Joined(signature.name, &title, 1);
  }
  std::string texts[6];
  for (int i = 0; i < signature.count; ++i)
    texts[i] = ArgumentText(signature.kinds[i], call.args[i]);
  return call_text::Joined(signature.name, texts, std::size_t(signature.count));
}
