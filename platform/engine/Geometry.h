/*
 * Plain value types that the engine copies freely, with the short operations defined in place and
 * the longer ones in Geometry.cpp. A Rect is an origin and a size, and its edges are worked out on
 * demand, so moving the origin moves the whole rectangle. A Transform carries points and
 * rectangles from one space to another; a product outer * inner applies inner first, and inverse()
 * leads back.
 */
#pragma once
// Points, sizes, rectangles, colours and 2D affine transforms in design points.

#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_)
        : x(x_)
        , y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares floats exactly, so values reached by different arithmetic may differ in the last
    // bit and count as unequal.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const;
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h)
        : width(w)
        , height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size&) const = default;
};

// The edge functions expect sizes that are not negative: with x 10 and width -5, minX() is 10 and
// maxX() is 5, and contains() is false for every point.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h)
        : origin(x, y)
        , size(w, h) {}
    constexpr Rect(Vec2 o, Size s)
        : origin(o)
        , size(s) {}
    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float midY() const { return origin.y + size.height / 2; }
    // Edges included, so a point on the border of a button still presses it.
    constexpr bool contains(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Touching edges count as meeting: {0,0,10,10} and {10,0,5,5} intersect, although their common
    // part is empty.
    constexpr bool intersects(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    // The common part; empty (size 0) when the two do not meet.
    Rect intersection(const Rect& o) const;
    // The smallest rectangle around both, including any gap between them.
    Rect unionWith(const Rect& o) const;
    constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    constexpr bool operator==(const Color3B&) const = default;

    // Only declared here, because the type is not complete inside its own body; the values follow
    // below.
    static const Color3B White;
    static const Color3B Black;
    static const Color3B Grey;
};
// inline lets every source file that includes this header share one definition.
inline constexpr Color3B Color3B::White{255, 255, 255};
inline constexpr Color3B Color3B::Black{0, 0, 0};
inline constexpr Color3B Color3B::Grey{166, 166, 166};

struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Transform {
    // The defaults are the identity. Braced lists fill the fields in this order, with b before c,
    // so {0, 1, -1, 0, 0, 0} takes (1, 0) to (0, 1).
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Transform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    // This transform applied after `inner`.
    Transform operator*(const Transform& inner) const;
    // With {2, 0, 0, 2, 10, 0} the point (3, 4) goes to (16, 8), while applyVector gives (6, 8).
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Directions only: no translation.
    Vec2 applyVector(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // Gives the identity when the determinant is 0, so a caller cannot tell that case from the
    // result alone.
    Transform inverse() const;
    // The axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const;
};

} // namespace engine
