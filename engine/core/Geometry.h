/*
 * Defines plain value types for points, sizes, rectangles, colours and 2D transforms. A rectangle
 * stores an origin and a size and derives its edges on demand, so moving the origin moves the
 * whole rectangle. Transforms are chained with followedBy, undone with inverted and used through
 * apply, which maps points directly and rectangles through their corners.
 */
#pragma once
#include <cmath>
#include <cstdint>

namespace eng {

/// Point in design points (origin bottom-left). Plain value.
struct Point {
    float x = 0;
    float y = 0;
    constexpr Point() = default;
    constexpr Point(float px, float py) : x(px), y(py) {}
    constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    constexpr Point operator-() const { return {-x, -y}; }
    Point& operator+=(Point o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    // Exact float comparison: results that differ only by rounding are unequal, and NaN equals
    // nothing.
    constexpr bool operator==(Point o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Point o) const { return !(*this == o); }
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Point o) const { return (*this - o).length(); }
};

/// A point in 3D (a node's camera eye). Plain value.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
    constexpr bool operator==(Vec3 o) const { return x == o.x && y == o.y && z == o.z; }
};

/// Width and height. Plain value.
struct Size {
    float width = 0;
    float height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(Size o) const { return !(*this == o); }
};

/// Axis-aligned rectangle: origin is the bottom-left corner. Plain value.
struct Rect {
    Point origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Point o, Size s) : origin(o), size(s) {}
    // The min and max names hold only for non-negative sizes: with width -5, maxX lies left of
    // minX and contains is false for every point.
    constexpr float minX() const { return origin.x; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float minY() const { return origin.y; }
    constexpr float midY() const { return origin.y + size.height / 2; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr Point center() const { return {midX(), midY()}; }
    /// Edges count as inside.
    constexpr bool contains(Point p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
    constexpr bool intersects(const Rect& o) const
    {
        // Rectangles that only touch still intersect: for spans 0..10 and 10..15 the test 10 < 10
        // is false.
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
};

/// 8-bit colour channels. Plain values.
struct Rgb {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(Rgb o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(Rgb o) const { return !(*this == o); }
};
struct Rgba {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Rgb rgb() const { return {r, g, b}; }
    constexpr bool operator==(Rgba o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(Rgba o) const { return !(*this == o); }
};

/// 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty. Plain value.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine identity() { return {}; }
    static Affine translation(float x, float y)
    {
        Affine t;
        t.tx = x;
        t.ty = y;
        return t;
    }
    /// Product that applies `this` first, then `then`.
    Affine followedBy(const Affine& then) const
    {
        // Order matters: a move by 10 followed by a scale of 2 gives tx = 10 * 2 = 20, while the
        // reverse order gives tx = 10.
        return {a * then.a + b * then.c,
                a * then.b + b * then.d,
                c * then.a + d * then.c,
                c * then.b + d * then.d,
                tx * then.a + ty * then.c + then.tx,
                tx * then.b + ty * then.d + then.ty};
    }
    Affine inverted() const
    {
        float det = a * d - b * c;
        // A transform that flattens the plane, such as a scale of 0 on one axis, has no inverse.
        // Returning the identity avoids dividing by zero, but it does not undo the transform.
        if (det == 0) return identity();
        float inv = 1.0f / det;
        // For scale 2 and tx 10, det is 4 and inv is 0.25, so a becomes 0.5 and tx becomes (0 - 2
        // * 10) * 0.25 = -5. Then x = 10 maps to 30, and back to 0.5 * 30 - 5 = 10.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Axis-aligned bounds of the transformed rectangle.
    Rect apply(const Rect& r) const;
};

}  // namespace eng
