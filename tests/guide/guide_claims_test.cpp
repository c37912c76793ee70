// What docs/drawing.md says in numbers about its pictures, measured on the committed pictures. The
// other guide tests keep those equal to what the code draws, so a change that makes one of these
// sentences wrong fails here once the pictures are made again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "picture_measures.h"
#include "png_file.h"

namespace {

const Rgb kWhite = {255, 255, 255};
const Rgb kBody = {102, 128, 153};  // the body's 0.4, 0.5, 0.6

Picture Step(const std::string& name) {
  return ReadPng(std::string(GUIDE_PICTURES) + "/" + name + ".png");
}

Picture Try(const std::string& name) { return Step("try/" + name); }

// The smallest box holding every pixel that is `wanted`.
Box Bounds(const Picture& picture, const std::function<bool(const Rgb&)>& wanted) {
  Box box = {picture.width, picture.height, -1, -1};
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (wanted(picture.At(x, y))) {
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
               std::max(box.bottom, y)};
      }
  return box;
}

Box Car(const Picture& picture) {
  return Bounds(picture, [](const Rgb& c) { return c != kWhite; });
}

Box Body(const Picture& picture) {
  return Bounds(picture, [](const Rgb& c) { return c == kBody; });
}

// "the car shows about 1.4 units (55 pixels) right of its place"
TEST(GuideClaims, SwappedCarStands55PixelsRightOfItsPlace) {
  const Box place = Car(Try("pose")), swapped = Car(Try("swapped"));
  EXPECT_NEAR(swapped.left - place.left, 55, 1);
  EXPECT_NEAR(swapped.right - place.right, 55, 1);
}

// "a unit is 30 pixels each way ... the car is three quarters as wide as before and as tall":
// the body is 4 units long and 0.75 tall, 40 pixels a unit across in the unchanged viewer.
TEST(GuideClaims, BoxTheShapeOfTheWindowMakesAUnit30PixelsEachWay) {
  const Box before = Body(Try("rolled")), after = Body(Try("aspect"));
  EXPECT_EQ(before.right - before.left + 1, 4 * 40);
  EXPECT_EQ(after.right - after.left + 1, 4 * 30);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
  EXPECT_NEAR(after.bottom - after.top + 1, 0.75 * 30, 1);
}

// Exercise 3 is seen after two up arrows: both near wheels' bars lean the other way. At the
// guide's pose, where it used to be seen, only 34 pixels told the two apart.
TEST(GuideClaims, WrongWaySpinIsPlainAfterTwoUpArrows) {
  EXPECT_GE(DifferingPixels(Try("rolled"), Try("backwards")), 300);
}

// The captions' scales, in pixels a unit across and down, measured on the body: 4 units long,
// 1.5 wide and 0.75 tall, side on but at the keys alone, where it is seen end-on.
TEST(GuideClaims, EachScaleIsAsTheCaptionsSay) {
  const struct {
    const char* picture;
    double units_across;
    int across, down;
  } kScales[] = {
      {"window", 4, 20, 15},           // "at half size: 20 pixels a unit across and 15 down"
      {"projection", 4, 20, 15},       // "a unit is 20 pixels across above ... and 15 tall in both"
      {"projection-wide", 4, 40, 15},  // "... and 40 below"
      {"orbit-none", 1.5, 60, 45},     // "at 60 pixels a unit across and 45 down"
      {"try/rolled", 4, 40, 30},       // "at 40 pixels a unit across and 30 down, as in step 3"
  };
  for (const auto& scale : kScales) {
    const Box body = Body(Step(scale.picture));
    EXPECT_NEAR(body.right - body.left + 1, scale.units_across * scale.across, 1) << scale.picture;
    EXPECT_NEAR(body.bottom - body.top + 1, 0.75 * scale.down, 1) << scale.picture;
  }
}

// "Pale wide bands: the car's axes after the rotation alone ... at the world origin, so the pale
// z lies along the world's x, the grey dashes running down its middle"; its y lies along the
// world's y. Across the middle half of each band, wherever the dashes cross it, the band shows on
// both sides of them: the two can be told apart.
TEST(GuideClaims, CarFrameAxesShowUnderTheWorldsAlongThem) {
  const Picture picture = Step("car-frame");
  const Rgb kDashes = {102, 102, 102};
  const struct {
    const char* what;
    Rgb band;
    bool across;  // the band runs across the picture: measured down each column in it
  } kOverlaps[] = {
      {"the pale z along the world's x", {178, 191, 255}, true},
      {"the pale y along the world's y", {178, 230, 178}, false},
  };
  for (const auto& overlap : kOverlaps) {
    const Box band = Bounds(picture, [&](const Rgb& c) { return c == overlap.band; });
    const int from = overlap.across ? band.left : band.top,
              to = overlap.across ? band.right : band.bottom;
    const int side_from = overlap.across ? band.top : band.left;
    const int side_to = overlap.across ? band.bottom : band.right;
    const int quarter = (to - from) / 4;
    int crossed = 0;
    for (int at = from + quarter; at <= to - quarter; ++at) {
      const Extent dashes = Measure(picture, {!overlap.across, at, kDashes}, side_from, side_to);
      if (dashes.first < 0) continue;
      ++crossed;
      const Extent pale = Measure(picture, {!overlap.across, at, overlap.band}, side_from, side_to);
      EXPECT_LT(pale.first, dashes.first) << overlap.what << ", at " << at;
      EXPECT_GT(pale.last, dashes.last) << overlap.what << ", at " << at;
    }
    EXPECT_GE(crossed, 10) << overlap.what;
  }
}

// "the bar is filled in blue over it": in wheel 1, turned 80 degrees by four moves, the bar lies
// across, inside the tyre's orange frame.
TEST(GuideClaims, WheelOnesBarShowsInsideItsFrame) {
  const Rgb kFrame = {255, 128, 0}, kBar = {0, 76, 230};
  const Picture picture = Step("wheel-1");
  const Box frame = Bounds(picture, [&](const Rgb& c) { return c == kFrame; });
  const Box bar = Bounds(picture, [&](const Rgb& c) { return c == kBar; });
  EXPECT_GT(bar.left, frame.left);
  EXPECT_LT(bar.right, frame.right);
  EXPECT_GT(bar.top, frame.top);
  EXPECT_LT(bar.bottom, frame.bottom);
  EXPECT_GT(bar.right - bar.left, bar.bottom - bar.top);
  long blue = 0;
  for (int y = bar.top; y <= bar.bottom; ++y)
    for (int x = bar.left; x <= bar.right; ++x)
      if (picture.At(x, y) == kBar) ++blue;
  EXPECT_GE(blue, 100);
}

}  // namespace
