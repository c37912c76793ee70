// One call the program made, as the lab keeps it until its list is whole: which function, its
// numeric arguments, and the line of the program's source that made it.
#pragma once

#include <array>
#include <string>

// The functions the lab's stand-ins take, in the order of their table in recorded_call.cpp.
enum class Function {
  kBegin,
  kEnd,
  kVertex3f,
  kColor3f,
  kRotatef,
  kTranslatef,
  kScalef,
  kPushMatrix,
  kPopMatrix,
  kMatrixMode,
  kLoadIdentity,
  kClearColor,
  kClear,
  kViewport,
  kOrtho,
  kSolidTorus,
  kSwapBuffers,
  kInitWindowSize,
  kInitDisplayMode,
  kCreateWindow,
  kEnable,
  kMainLoop,
};

struct RecordedCall {
  Function function;
  std::array<double, 6> args{};  // each as its parameter's type holds it
  const char* file = "";         // as the compiler names it: src/render/wheels.cpp
  int line = 0;
  std::string title{};  // glutCreateWindow's, its one argument that is not a number
};

const char* Name(Function function);
int ArgumentCount(Function function);

// Whether `value` fits argument `arg` of `function`; if so, `value` becomes what the parameter
// holds of it (a float's nearest), else it stays as given.
bool Fits(Function function, int arg, double& value);

// The call as call_text writes it: "glVertex3f(-2, 0, -0.75)".
std::string Text(const RecordedCall& call);
