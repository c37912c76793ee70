#include "recorded_gl.h"

#include <string>
#include <vector>

#include "call_edits.h"
#include "immediate_mode.h"
#include "lab_shapes.h"
#include "matrix_stack.h"

namespace {

// The lists as the program made them last, and as executed.
struct List {
  char letter;
  std::vector<RecordedCall> made;
  std::vector<PlacedCall> executed;
  std::string calls;  // the text of `executed`, made when asked for
  std::string notes;
};
List opening{'o', {}, {}, {}, {}};
List window_size{'w', {}, {}, {}, {}};
List frame{'f', {}, {}, {}, {}};
// The list being made: the opening one up to the main loop, then each callback's own.
std::vector<RecordedCall>* recording = &opening.made;
std::vector<RecordedCall> drawing;  // the frame being made

std::vector<CallEdit> edits;
int step = -1;
double step_state[34] = {};

void (*program_reshape)(int, int) = nullptr;
void (*program_display)() = nullptr;
int last_width = 0;
int last_height = 0;

// GL's state that the web layer does not keep itself.
bool window_made = false;
bool in_primitive = false;  // between glBegin and glEnd
GLenum primitive_mode = GL_POLYGON;
GLenum matrix_mode = GL_MODELVIEW;
std::vector<float> primitive;  // the vertices since glBegin
// As many vertices as a shape's indices can reach: GL leaves the count to memory.
constexpr std::size_t kMostVertices = 65535;

void KeepState() {
  const Matrix& modelview = Modelview();
  const Matrix& projection = Projection();
  for (int i = 0; i < 16; ++i) {
    step_state[i] = modelview[i];
    step_state[16 + i] = projection[i];
  }
  step_state[32] = ModelviewDepth();
  step_state[33] = ProjectionDepth();
}

// Serves one call as GL would: a call GL would refuse with an error does nothing. With `draw`
// false, only what it changes of GL's state.
void Execute(const RecordedCall& call, bool draw) {
  const auto& a = call.args;
  const auto f = [&a](int i) { return static_cast<GLfloat>(a[i]); };
  const auto i = [&a](int at) { return static_cast<int>(a[at]); };
  const auto e = [&a](int at) { return static_cast<GLenum>(a[at]); };
  const Function function = call.function;
  if (function == Function::kCreateWindow) {
    window_made = glutCreateWindow(call.title.c_str()) != 0;
    return;
  }
  // GLUT's own and window-less calls. Before the window there is no GL context: nothing
  // reaches GL.
  if (function == Function::kInitWindowSize) return WebInitWindowSize(i(0), i(1));
  if (function == Function::kInitDisplayMode) return glutInitDisplayMode(e(0));
  if (function == Function::kMainLoop || !window_made) return;
  // Between glBegin and glEnd only vertices and colours are taken: anything else is
  // GL_INVALID_OPERATION.
  if (in_primitive && function != Function::kVertex3f && function != Function::kColor3f &&
      function != Function::kEnd)
    return;
  // A draw call takes one projection: what is drawn before it changes is drawn with the old.
  if (matrix_mode == GL_PROJECTION && draw) LabFlush();
  switch (function) {
    case Function::kBegin:
      // GL's ten primitives, GL_POINTS to GL_POLYGON; another is GL_INVALID_ENUM.
      if (e(0) > GL_POLYGON) return;
      in_primitive = true;
      primitive_mode = e(0);
      primitive.clear();
      return;
    case Function::kEnd:
      if (!in_primitive) return;
      in_primitive = false;
      if (draw) LabDrawPrimitive(primitive_mode, primitive);
      return;
    case Function::kVertex3f:
      if (in_primitive && draw && primitive.size() < 3 * kMostVertices)
        primitive.insert(primitive.end(), {f(0), f(1), f(2)});
      return;
    case Function::kColor3f:
      return WebColor3f(f(0), f(1), f(2));
    case Function::kRotatef:
      // No axis, no turn: GL leaves it open, Mesa's software matrices do this.
      if (f(1) == 0 && f(2) == 0 && f(3) == 0) return;
      return WebRotatef(f(0), f(1), f(2), f(3));
    case Function::kTranslatef:
      return WebTranslatef(f(0), f(1), f(2));
    case Function::kScalef:
      return WebScalef(f(0), f(1), f(2));
    case Function::kPushMatrix:
      // GL's smallest stack depths, which it lets a program rely on: a push past them is
      // GL_STACK_OVERFLOW, ignored, so a pop left out cannot grow a stack without bound.
      if ((matrix_mode == GL_PROJECTION ? ProjectionDepth() : ModelviewDepth()) >=
          (matrix_mode == GL_PROJECTION ? 2 : 32))
        return;
      return WebPushMatrix();
    case Function::kPopMatrix:
      return WebPopMatrix();
    case Function::kMatrixMode:
      // The web layer keeps no texture matrix; any other mode is GL_INVALID_ENUM.
      if (e(0) != GL_MODELVIEW && e(0) != GL_PROJECTION) return;
      matrix_mode = e(0);
      return WebMatrixMode(e(0));
    case Function::kLoadIdentity:
      return WebLoadIdentity();
    case Function::kClearColor:
      return WebClearColor(f(0), f(1), f(2), f(3));
    case Function::kClear:
      // Bits other than the three buffers' are GL_INVALID_VALUE.
      if (e(0) & ~GLbitfield(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT))
        return;
      if (!draw) return;
      LabFlush();
      return WebClear(e(0));
      return;
    case Function::kViewport:
      // A negative size is GL_INVALID_VALUE.
      if (i(2) < 0 || i(3) < 0) return;
      return glViewport(i(0), i(1), i(2), i(3));
    case Function::kOrtho:
      // An empty box is GL_INVALID_VALUE.
      if (a[0] == a[1] || a[2] == a[3] || a[4] == a[5]) return;
      return WebOrtho(a[0], a[1], a[2], a[3], a[4], a[5]);
    case Function::kSolidTorus:
      if (draw) LabDrawTorus(a[0], a[1], i(2), i(3));
      return;
    case Function::kSwapBuffers:
      if (!draw) return;
      LabFlush();
      return WebSwapBuffers();
    case Function::kEnable:
      // The capabilities WebGL has; GL's others it could not honour.
      switch (e(0)) {
        case GL_DEPTH_TEST:
        case GL_CULL_FACE:
        case GL_BLEND:
        case GL_DITHER:
        case GL_SCISSOR_TEST:
        case GL_STENCIL_TEST:
          return glEnable(e(0));
        default:
          return;
      }
    default:
      return;
  }
}

// The list's calls after the edits, then served in that order, the left-out ones passed by.
// The frame's is cut at the step: past it, only GL's state follows the rest, the picture as it
// stood, and the state is kept for the lab at the step.
void Execute(List& list, int cut) {
  const bool framed = &list == &frame;
  list.executed = EditedList(list.made, list.letter, edits);
  list.calls.clear();
  list.notes.clear();
  bool swapped = false;
  for (int at = 0; at < int(list.executed.size()); ++at) {
    const PlacedCall& placed = list.executed[at];
    if (placed.call.function == Function::kMainLoop) break;
    const bool draw = cut < 0 || at <= cut;
    if (!placed.out) Execute(placed.call, draw);
    swapped = swapped || (draw && !placed.out && placed.call.function == Function::kSwapBuffers);
    if (at != cut) continue;
    // The primitive so far shows, and the picture is shown; GL still holds it open.
    if (in_primitive) LabDrawPrimitive(primitive_mode, primitive);
    if (!swapped) {
      LabFlush();
      WebSwapBuffers();
    }
    KeepState();
  }
  if (framed && (cut < 0 || cut >= int(list.executed.size()))) KeepState();
}

void Record(RecordedCall call) {
  if (recording != nullptr) {
    recording->push_back(std::move(call));
  } else {
    // Outside the lists (none the program makes): served at once.
    Execute(call, true);
  }
}

RecordedCall Made(Function function, const char* file, int line,
                  std::initializer_list<double> args = {}) {
  RecordedCall call{function, {}, file, line};
  int at = 0;
  for (double arg : args) call.args[at++] = arg;
  return call;
}

void RecordedReshape(int width, int height) {
  last_width = width;
  last_height = height;
  window_size.made.clear();
  recording = &window_size.made;
  program_reshape(width, height);
  recording = nullptr;
  Execute(window_size, -1);
}

void RecordedDisplay() {
  // Asked for before the program's main has registered its display.
  if (program_display == nullptr) return;
  drawing.clear();
  recording = &drawing;
  program_display();
  recording = nullptr;
  frame.made.swap(drawing);
  Execute(frame, step);
}

const char* CallsText(List& list) {
  if (list.calls.empty())
    for (const PlacedCall& placed : list.executed) list.calls += Text(placed.call) + '\n';
  return list.calls.c_str();
}

const char* NotesText(List& list) {
  if (list.notes.empty()) list.notes = Notes(list.executed);
  return list.notes.c_str();
}

}  // namespace

void LabBegin(const char* file, int line, GLenum mode) {
  Record(Made(Function::kBegin, file, line, {double(mode)}));
}
void LabEnd(const char* file, int line) { Record(Made(Function::kEnd, file, line)); }
void LabVertex3f(const char* file, int line, GLfloat x, GLfloat y, GLfloat z) {
  Record(Made(Function::kVertex3f, file, line, {x, y, z}));
}
void LabColor3f(const char* file, int line, GLfloat r, GLfloat g, GLfloat b) {
  Record(Made(Function::kColor3f, file, line, {r, g, b}));
}
void LabRotatef(const char* file, int line, GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
  Record(Made(Function::kRotatef, file, line, {angle, x, y, z}));
}
void LabTranslatef(const char* file, int line, GLfloat x, GLfloat y, GLfloat z) {
  Record(Made(Function::kTranslatef, file, line, {x, y, z}));
}
void LabScalef(const char* file, int line, GLfloat x, GLfloat y, GLfloat z) {
  Record(Made(Function::kScalef, file, line, {x, y, z}));
}
void LabPushMatrix(const char* file, int line) { Record(Made(Function::kPushMatrix, file, line)); }
void LabPopMatrix(const char* file, int line) { Record(Made(Function::kPopMatrix, file, line)); }
void LabMatrixMode(const char* file, int line, GLenum mode) {
  Record(Made(Function::kMatrixMode, file, line, {double(mode)}));
}
void LabLoadIdentity(const char* file, int line) {
  Record(Made(Function::kLoadIdentity, file, line));
}
void LabClearColor(const char* file, int line, GLclampf r, GLclampf g, GLclampf b, GLclampf a) {
  Record(Made(Function::kClearColor, file, line, {r, g, b, a}));
}
void LabClear(const char* file, int line, GLbitfield mask) {
  Record(Made(Function::kClear, file, line, {double(mask)}));
}
void LabViewport(const char* file, int line, GLint x, GLint y, GLsizei width, GLsizei height) {
  Record(
      Made(Function::kViewport, file, line, {double(x), double(y), double(width), double(height)}));
}
void LabOrtho(const char* file, int line, GLdouble left, GLdouble right, GLdouble bottom,
              GLdouble top, GLdouble near, GLdouble far) {
  Record(Made(Function::kOrtho, file, line, {left, right, bottom, top, near, far}));
}
void LabSolidTorus(const char* file, int line, GLdouble inner_radius, GLdouble outer_radius,
                   GLint sides, GLint rings) {
  Record(Made(Function::kSolidTorus, file, line,
              {inner_radius, outer_radius, double(sides), double(rings)}));
}
void LabSwapBuffers(const char* file, int line) {
  Record(Made(Function::kSwapBuffers, file, line));
}
void LabInitWindowSize(const char* file, int line, int width, int height) {
  Record(Made(Function::kInitWindowSize, file, line, {double(width), double(height)}));
}
void LabInitDisplayMode(const char* file, int line, unsigned int mode) {
  Record(Made(Function::kInitDisplayMode, file, line, {double(mode)}));
}
int LabCreateWindow(const char* file, int line, const char* title) {
  RecordedCall call = Made(Function::kCreateWindow, file, line);
  call.title = title;
  Record(std::move(call));
  return 1;
}
void LabEnable(const char* file, int line, GLenum capability) {
  Record(Made(Function::kEnable, file, line, {double(capability)}));
}
void LabMainLoop(const char* file, int line) {
  Record(Made(Function::kMainLoop, file, line));
  recording = nullptr;
  Execute(opening, -1);
  glutMainLoop();
}

void LabReshapeFunc(void (*reshape)(int, int)) {
  program_reshape = reshape;
  glutReshapeFunc(RecordedReshape);
}
void LabDisplayFunc(void (*display)()) {
  program_display = display;
  glutDisplayFunc(RecordedDisplay);
}

extern "C" {
const char* LabOpeningCalls() { return CallsText(opening); }
const char* LabWindowCalls() { return CallsText(window_size); }
const char* LabFrameCalls() { return CallsText(frame); }
const char* LabOpeningNotes() { return NotesText(opening); }
const char* LabWindowNotes() { return NotesText(window_size); }
const char* LabFrameNotes() { return NotesText(frame); }
void LabSetEdits(const char* text) { edits = ParseEdits(text); }
void LabReshape() {
  if (program_reshape == nullptr) return;
  RecordedReshape(last_width, last_height);
  glutPostRedisplay();
}
void LabSetStep(int n) { step = n < 0 ? -1 : n; }
const double* LabStepState() { return step_state; }
// A frame drawn now, as GLUT's redisplay draws one: for the lab's benchmark.
void LabRedraw() { RecordedDisplay(); }
}
