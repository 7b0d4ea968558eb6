// SVG path data: a parser of the SVG 1.1 grammar building host subpaths, and the writer of absolute data.
#include "HostPathData.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace hostsim {

namespace {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

Point operator+(Point p, Point q) {
    return {p.x + q.x, p.y + q.y};
}
Point operator-(Point p, Point q) {
    return {p.x - q.x, p.y - q.y};
}
Point operator*(double k, Point p) {
    return {k * p.x, k * p.y};
}

// An anchor with its handles, in SVG user space.
struct Anchor {
    Point p, in, out;
};

struct UserSubpath {
    std::vector<Anchor> anchors;
    bool closed = false;
};

// Within this many radians of a straight line, two extended handles make a smooth point.
constexpr double kSmoothTolerance = 1e-3;

bool sameFloat(const HostRealPoint& a, const HostRealPoint& b) {
    return a.h == b.h && a.v == b.v;
}

int32_t cornerOf(const HostPathSegment& s) {
    if (sameFloat(s.in, s.p) || sameFloat(s.out, s.p))
        return 1;
    double ix = double(s.in.h) - s.p.h, iy = double(s.in.v) - s.p.v;
    double ox = double(s.out.h) - s.p.h, oy = double(s.out.v) - s.p.v;
    double angle = std::atan2(std::fabs(ix * oy - iy * ox), ix * ox + iy * oy);
    return std::numbers::pi - angle <= kSmoothTolerance ? 0 : 1;
}

class PathBuilder {
public:
    explicit PathBuilder(const SvgMatrix& transform) : transform_(transform) {}

    Point current() const { return current_; }
    size_t anchorsInCurrent() const { return subpaths_.empty() ? 0 : subpaths_.back().anchors.size(); }

    void moveTo(Point p) {
        subpaths_.push_back(UserSubpath{{Anchor{p, p, p}}, false});
        start_ = current_ = p;
    }
    void lineTo(Point p) {
        openSubpath();
        subpaths_.back().anchors.push_back(Anchor{p, p, p});
        current_ = p;
    }
    void cubicTo(Point c1, Point c2, Point p) {
        openSubpath();
        subpaths_.back().anchors.back().out = c1;
        subpaths_.back().anchors.push_back(Anchor{p, c2, p});
        current_ = p;
    }
    void close() {
        if (subpaths_.empty() || subpaths_.back().closed)
            return;
        subpaths_.back().closed = true;
        current_ = start_;
    }

    std::vector<Subpath> finish() const {
        std::vector<Subpath> out;
        for (const UserSubpath& user : subpaths_)
            out.push_back(toHost(user));
        return out;
    }

private:
    // After a close, drawing goes on in a new subpath from the closed one's start.
    void openSubpath() {
        if (subpaths_.back().closed)
            subpaths_.push_back(UserSubpath{{Anchor{start_, start_, start_}}, false});
    }

    HostRealPoint hostPoint(Point p) const {
        const SvgMatrix& m = transform_;
        double x = m.a * p.x + m.c * p.y + m.e;
        double y = m.b * p.x + m.d * p.y + m.f;
        return HostRealPoint{float(x), float(-y)};
    }

    Subpath toHost(const UserSubpath& user) const {
        Subpath sub;
        sub.closed = user.closed;
        for (const Anchor& a : user.anchors)
            sub.segments.push_back(HostPathSegment{hostPoint(a.p), hostPoint(a.in), hostPoint(a.out), 1});
        // A closed subpath drawn back onto its start has one anchor there, arriving through the last one's handle.
        if (sub.closed && sub.segments.size() > 1 && sameFloat(sub.segments.back().p, sub.segments.front().p)) {
            sub.segments.front().in = sub.segments.back().in;
            sub.segments.pop_back();
        }
        for (HostPathSegment& s : sub.segments)
            s.corner = cornerOf(s);
        return sub;
    }

    SvgMatrix transform_;
    std::vector<UserSubpath> subpaths_;
    Point start_, current_;
};

// Endpoint-to-centre conversion of an elliptical arc (SVG 1.1, appendix F.6.5 and F.6.6), drawn as cubics of at most
// a quarter turn each.
void arcTo(PathBuilder& path, double rx, double ry, double rotationDegrees, bool largeArc, bool sweep, Point end) {
    Point start = path.current();
    if (start.x == end.x && start.y == end.y)
        return;
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (rx == 0.0 || ry == 0.0) {
        path.lineTo(end);
        return;
    }
    const double phi = rotationDegrees * std::numbers::pi / 180.0;
    const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    const double hx = (start.x - end.x) / 2.0, hy = (start.y - end.y) / 2.0;
    const double x1 = cosPhi * hx + sinPhi * hy;
    const double y1 = -sinPhi * hx + cosPhi * hy;
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    if (lambda > 1.0) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double rx2 = rx * rx, ry2 = ry * ry;
    const double denominator = rx2 * y1 * y1 + ry2 * x1 * x1;
    double factor = std::sqrt(std::max(0.0, (rx2 * ry2 - denominator) / denominator));
    if (largeArc == sweep)
        factor = -factor;
    const double cx1 = factor * rx * y1 / ry;
    const double cy1 = -factor * ry * x1 / rx;
    const Point centre{cosPhi * cx1 - sinPhi * cy1 + (start.x + end.x) / 2.0,
                       sinPhi * cx1 + cosPhi * cy1 + (start.y + end.y) / 2.0};
    const double theta1 = std::atan2((y1 - cy1) / ry, (x1 - cx1) / rx);
    double delta = std::atan2((-y1 - cy1) / ry, (-x1 - cx1) / rx) - theta1;
    if (sweep && delta < 0.0)
        delta += 2.0 * std::numbers::pi;
    else if (!sweep && delta > 0.0)
        delta -= 2.0 * std::numbers::pi;

    // Quarter points land on the axes, not 1e-17 beside them.
    auto unit = [](double v) { return std::fabs(v) < 1e-15 ? 0.0 : v; };
    auto at = [&](double t) {
        double ex = rx * unit(std::cos(t)), ey = ry * unit(std::sin(t));
        return Point{centre.x + cosPhi * ex - sinPhi * ey, centre.y + sinPhi * ex + cosPhi * ey};
    };
    auto tangent = [&](double t) {
        double ex = -rx * unit(std::sin(t)), ey = ry * unit(std::cos(t));
        return Point{cosPhi * ex - sinPhi * ey, sinPhi * ex + cosPhi * ey};
    };
    // A hair under a quarter so that an exact quarter turn is one cubic, not two.
    const int pieces = std::max(1, int(std::ceil(std::fabs(delta) / (std::numbers::pi / 2.0) - 1e-9)));
    const double step = delta / pieces;
    const double k = 4.0 / 3.0 * std::tan(step / 4.0);
    for (int i = 0; i < pieces; ++i) {
        double t0 = theta1 + step * i, t1 = theta1 + step * (i + 1);
        Point p0 = at(t0);
        Point p1 = i + 1 == pieces ? end : at(t1);
        path.cubicTo(p0 + k * tangent(t0), p1 - k * tangent(t1), p1);
    }
}

// Numbers and separators as SVG writes them.
class Scanner {
public:
    explicit Scanner(std::string_view text) : s_(text) {}

    bool atEnd() const { return pos_ >= s_.size(); }
    static bool isWsp(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
    void skipWsp() {
        while (!atEnd() && isWsp(s_[pos_]))
            ++pos_;
    }
    // Optional comma-wsp; true when a comma was passed.
    bool skipCommaWsp() {
        skipWsp();
        if (atEnd() || s_[pos_] != ',')
            return false;
        ++pos_;
        skipWsp();
        return true;
    }
    bool numberAhead() const {
        if (atEnd())
            return false;
        char c = s_[pos_];
        return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+';
    }

    // number: sign? (digits ("." digits?)? | "." digits) exponent?
    bool number(double* value) {
        auto digit = [&](size_t at) { return at < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at])); };
        size_t begin = pos_, p = pos_;
        if (p < s_.size() && (s_[p] == '+' || s_[p] == '-'))
            ++p;
        size_t digits = 0;
        while (digit(p))
            ++p, ++digits;
        if (p < s_.size() && s_[p] == '.') {
            ++p;
            while (digit(p))
                ++p, ++digits;
        }
        if (digits == 0)
            return false;
        if (p < s_.size() && (s_[p] == 'e' || s_[p] == 'E')) {
            size_t q = p + 1;
            if (q < s_.size() && (s_[q] == '+' || s_[q] == '-'))
                ++q;
            if (digit(q)) {
                while (digit(q))
                    ++q;
                p = q;
            }
        }
        size_t from = begin + (s_[begin] == '+' ? 1 : 0);
        auto [end, ec] = std::from_chars(s_.data() + from, s_.data() + p, *value);
        if (ec != std::errc() || end != s_.data() + p)
            return false;
        pos_ = p;
        return true;
    }

protected:
    std::string_view s_;
    size_t pos_ = 0;
};

class PathParser : Scanner {
public:
    PathParser(std::string_view data, const SvgMatrix& transform) : Scanner(data), path_(transform) {}

    PathDataResult run() {
        PathDataResult result;
        skipWsp();
        if (atEnd())
            return result;
        if (s_[pos_] != 'M' && s_[pos_] != 'm') {
            result.warning = "path data does not start with a moveto; the element is dropped";
            return result;
        }
        std::string error = commands();
        result.subpaths = path_.finish();
        for (const Subpath& sub : result.subpaths) {
            if (sub.segments.size() > kHostMaxPathSegments) {
                result.subpaths.clear();
                result.warning = "a subpath has more than " + std::to_string(kHostMaxPathSegments) +
                                 " points; the element is dropped";
                return result;
            }
        }
        if (!error.empty())
            result.warning = "path data: " + error + "; what came before is kept";
        return result;
    }

private:
    std::string at(const char* what) const { return std::string(what) + " at offset " + std::to_string(pos_); }

    bool flag(bool* value) {
        if (atEnd() || (s_[pos_] != '0' && s_[pos_] != '1'))
            return false;
        *value = s_[pos_] == '1';
        ++pos_;
        return true;
    }

    // Reads `count` arguments; the arc's flags (positions 3 and 4) are single characters.
    std::string arguments(char command, int count, double* out) {
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                skipCommaWsp();
            bool ok;
            if ((command == 'A' || command == 'a') && (i == 3 || i == 4)) {
                bool f = false;
                ok = flag(&f);
                out[i] = f ? 1.0 : 0.0;
            } else {
                ok = number(&out[i]);
            }
            if (!ok)
                return at(i == 0 ? "a command without its arguments" : "an incomplete argument list");
        }
        return {};
    }

    static int argumentCount(char c) {
        switch (c) {
        case 'M':
        case 'L':
        case 'T':
            return 2;
        case 'H':
        case 'V':
            return 1;
        case 'C':
            return 6;
        case 'S':
        case 'Q':
            return 4;
        case 'A':
            return 7;
        case 'Z':
            return 0;
        default:
            return -1;
        }
    }

    std::string commands() {
        char previous = 0;
        while (true) {
            skipWsp();
            if (atEnd())
                return {};
            char command = s_[pos_];
            int count = argumentCount(char(std::toupper(static_cast<unsigned char>(command))));
            if (count < 0)
                return at("an unknown command");
            ++pos_;
            if (count == 0) {
                path_.close();
                previous = command;
                continue;
            }
            skipWsp();
            bool first = true;
            do {
                double args[7];
                if (std::string error = arguments(command, count, args); !error.empty())
                    return error;
                apply(command, args, previous);
                previous = command;
                // Pairs after a moveto are linetos.
                if (first && (command == 'M' || command == 'm'))
                    command = command == 'M' ? 'L' : 'l';
                first = false;
                bool comma = skipCommaWsp();
                if (comma && !numberAhead())
                    return at("a comma before no number");
            } while (numberAhead());
        }
    }

    void apply(char command, const double* a, char previous) {
        const bool relative = std::islower(static_cast<unsigned char>(command));
        const Point cur = path_.current();
        auto point = [&](double x, double y) { return relative ? Point{cur.x + x, cur.y + y} : Point{x, y}; };
        const char upperPrevious = char(std::toupper(static_cast<unsigned char>(previous)));
        switch (std::toupper(static_cast<unsigned char>(command))) {
        case 'M':
            path_.moveTo(point(a[0], a[1]));
            break;
        case 'L':
            path_.lineTo(point(a[0], a[1]));
            break;
        case 'H':
            path_.lineTo(Point{relative ? cur.x + a[0] : a[0], cur.y});
            break;
        case 'V':
            path_.lineTo(Point{cur.x, relative ? cur.y + a[0] : a[0]});
            break;
        case 'C':
            cubic(point(a[0], a[1]), point(a[2], a[3]), point(a[4], a[5]));
            break;
        case 'S': {
            Point c1 = upperPrevious == 'C' || upperPrevious == 'S' ? cur + (cur - lastControl_) : cur;
            cubic(c1, point(a[0], a[1]), point(a[2], a[3]));
            break;
        }
        case 'Q':
            quadratic(point(a[0], a[1]), point(a[2], a[3]));
            break;
        case 'T': {
            Point q = upperPrevious == 'Q' || upperPrevious == 'T' ? cur + (cur - lastControl_) : cur;
            quadratic(q, point(a[0], a[1]));
            break;
        }
        case 'A':
            arcTo(path_, a[0], a[1], a[2], a[3] != 0.0, a[4] != 0.0, point(a[5], a[6]));
            break;
        }
    }

    void cubic(Point c1, Point c2, Point p) {
        path_.cubicTo(c1, c2, p);
        lastControl_ = c2;
    }
    // The cubic drawing the same curve: each handle two thirds of the way to the control point.
    void quadratic(Point q, Point p) {
        Point p0 = path_.current();
        path_.cubicTo(p0 + (2.0 / 3.0) * (q - p0), p + (2.0 / 3.0) * (q - p), p);
        lastControl_ = q;
    }

    PathBuilder path_;
    Point lastControl_;
};

void appendPoint(std::string& out, const HostRealPoint& p) {
    out += formatFloat(p.h);
    out += ' ';
    out += formatFloat(-p.v);
}

bool straight(const HostPathSegment& from, const HostPathSegment& to) {
    return sameFloat(from.out, from.p) && sameFloat(to.in, to.p);
}

void appendCurve(std::string& out, const HostPathSegment& from, const HostPathSegment& to) {
    out += " C";
    appendPoint(out, from.out);
    out += ' ';
    appendPoint(out, to.in);
    out += ' ';
    appendPoint(out, to.p);
}

} // namespace

SvgMatrix SvgMatrix::then(const SvgMatrix& o) const {
    return SvgMatrix{o.a * a + o.c * b, o.b * a + o.d * b,       o.a * c + o.c * d,
                     o.b * c + o.d * d, o.a * e + o.c * f + o.e, o.b * e + o.d * f + o.f};
}

bool SvgMatrix::isIdentity() const {
    return a == 1.0 && b == 0.0 && c == 0.0 && d == 1.0 && e == 0.0 && f == 0.0;
}

PathDataResult readPathData(std::string_view data, const SvgMatrix& transform) {
    return PathParser(data, transform).run();
}

bool readNumberList(std::string_view text, std::vector<double>* numbers) {
    Scanner scan(text);
    scan.skipWsp();
    while (!scan.atEnd()) {
        double value = 0.0;
        if (!scan.number(&value))
            return false;
        numbers->push_back(value);
        if (scan.skipCommaWsp() && !scan.numberAhead())
            return false;
    }
    return true;
}

std::string writePathData(const std::vector<Subpath>& subpaths) {
    std::string out;
    for (const Subpath& sub : subpaths) {
        if (sub.segments.empty())
            continue;
        if (!out.empty())
            out += ' ';
        out += 'M';
        appendPoint(out, sub.segments.front().p);
        for (size_t i = 1; i < sub.segments.size(); ++i) {
            const HostPathSegment& from = sub.segments[i - 1];
            const HostPathSegment& to = sub.segments[i];
            if (straight(from, to)) {
                out += " L";
                appendPoint(out, to.p);
            } else {
                appendCurve(out, from, to);
            }
        }
        if (sub.closed) {
            if (!straight(sub.segments.back(), sub.segments.front()))
                appendCurve(out, sub.segments.back(), sub.segments.front());
            out += " Z";
        }
    }
    return out;
}

namespace {

template <class Number> std::string shortest(Number value) {
    if (value == 0) // -0 too
        return "0";
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), value);
    return std::string(buf, end);
}

} // namespace

std::string formatFloat(float value) {
    return shortest(value);
}

std::string formatDouble(double value) {
    return shortest(value);
}

} // namespace hostsim
