#pragma once
// One turn of a prize wheel: the segment drawn, the angle the wheel turns so that it comes to rest
// under the pointer, and where each segment's label and icon sit on the wheel.
//
// Segment i is centred i segment steps counter-clockwise from the top; the wheel turns clockwise, so
// a turn of six whole turns plus k steps brings segment k under the pointer.

#include <array>

namespace WheelSpin {

inline constexpr float wholeTurns = 2160;
inline constexpr float segmentAngle = 360.0f / 14;
inline constexpr float turnSeconds = 7;
inline constexpr float labelRadius = 190;
inline constexpr float iconRadius = 125;

// One uniform draw of the fourteen segments.
int drawSegment();
// The clockwise turn, in degrees, that stops segment `segment` under the pointer.
float targetAngle(int segment);
// The segment under the pointer when the wheel has turned `rotation` degrees clockwise from rest.
int segmentUnderPointer(float rotation);

// A label's or icon's offset from the wheel's centre, `radius` out along its segment (y upwards).
std::array<float, 2> segmentOffset(int segment, float radius);
// Its clockwise turn, so that it reads along the radius towards the hub.
float segmentTextRotation(int segment);

} // namespace WheelSpin
