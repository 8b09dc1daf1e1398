"""The 805 x 198 faceplate: the bands in lanes split by slanted engraved dividers, a scale
around every knob, the labels of every control and the brand."""

import math
from collections import namedtuple

import numpy as np

from layout import EDITOR_H, EDITOR_W, KNOB, KNOBS, SWITCHES, SWITCH_H, SWITCH_W, pointer_angle
from raster import Canvas, font, rgb, shade

MID_Y = 99.0                  # height of the band titles, between the two rows of knobs
DIV_TOP, DIV_BOTTOM = 9.0, 189.0
SCALE_R = 26.6                # outer end of the scale ticks around a knob

BAND = {
    "filters": rgb("#e6e6e0"),
    "lf": rgb("#b7bac2"),
    "lmf": rgb("#5b9dff"),
    "hmf": rgb("#4fd08a"),
    "hf": rgb("#ff6b5d"),
    "out": rgb("#e6e6e0"),
}
LANES = [("FILTERS", "filters"), ("LF", "lf"), ("LMF", "lmf"), ("HMF", "hmf"), ("HF", "hf"), (None, "out")]
KNOB_BAND = {"white": "filters", "black": "lf", "blue": "lmf", "green": "hmf", "red": "hf"}
LABEL = rgb("#c8cbd1")
PANEL_TOP, PANEL_BOTTOM = rgb("#30343b"), rgb("#1e2126")

Label = namedtuple("Label", "x y text font colour spacing")
LABEL_FONT = font(8.5)
TITLE_FONT = font(10.5)
TITLE_SPACING = 1.6


def control_labels():
    """GAIN / FREQ / Q and the other control names: above the upper row, below the lower."""
    names = {"LP Freq": "LP", "HP Freq": "HP", "Output": "OUTPUT"}
    out = []
    for name, left, top, _, _ in KNOBS:
        text = names.get(name, name.split()[-1].upper())
        y = top - 6.5 if top < 60 else top + KNOB + 6.5
        out.append(Label(left + KNOB / 2.0, y, text, LABEL_FONT, LABEL, 1.0))
    texts = {"Bypass": "BYPASS", "face": "PHASE", "special": "SPECIAL"}
    for name, left, top, _ in SWITCHES:
        y = top - 6.5 if top < 60 else top + SWITCH_H + 7.5
        out.append(Label(left + SWITCH_W / 2.0, y, texts[name], LABEL_FONT, LABEL, 1.0))
    return out


BRAND_X = 745.0
BRAND = [
    Label(BRAND_X, 41.0, "ORVEK", font(23), rgb("#f0f0ea"), 3.0),
    Label(BRAND_X, 62.0, "HALVARDSONIC", font(7.5), rgb("#9ca2ac"), 1.6),
    Label(BRAND_X, 84.0, "PARAMETRIC EQUALIZER", font(6.5, bold=False), rgb("#80868f"), 0.9),
]


def label_box(label, pad=2.0):
    half_w = label.font.width(label.text, label.spacing) / 2.0
    half_h = label.font.size * 0.42
    return (label.x - half_w - pad, label.y - half_h - pad, label.x + half_w + pad, label.y + half_h + pad)


# --- where the lane dividers go ---

def obstacles():
    circles = [(left + KNOB / 2.0, top + KNOB / 2.0, SCALE_R) for _, left, top, _, _ in KNOBS]
    boxes = [(left, top, left + SWITCH_W, top + SWITCH_H) for _, left, top, _ in SWITCHES]
    boxes += [label_box(l) for l in control_labels()]
    return circles, boxes


def clearance(xt, xb, circles, boxes):
    """Smallest distance from the divider (xt at DIV_TOP to xb at DIV_BOTTOM) to anything."""
    ys = np.linspace(DIV_TOP, DIV_BOTTOM, 91)
    xs = xt + (xb - xt) * (ys - DIV_TOP) / (DIV_BOTTOM - DIV_TOP)
    best = np.inf
    for cx, cy, r in circles:
        best = min(best, np.min(np.hypot(xs - cx, ys - cy)) - r)
    for x0, y0, x1, y1 in boxes:
        dx = np.maximum(np.maximum(x0 - xs, xs - x1), 0)
        dy = np.maximum(np.maximum(y0 - ys, ys - y1), 0)
        best = min(best, np.min(np.hypot(dx, dy)))
    return best


# Search windows (x at the top, x at the bottom) for the five dividers, left to right.
DIVIDER_WINDOWS = [((140, 205), (60, 135)), ((235, 300), (180, 240)), ((370, 410), (370, 410)),
                   ((480, 540), (530, 590)), ((585, 630), (620, 675))]


def place_dividers():
    """Each divider where it keeps the widest berth from every control, scale and label."""
    circles, boxes = obstacles()
    placed = []
    for (t0, t1), (b0, b1) in DIVIDER_WINDOWS:
        best = None
        for xt in np.arange(t0, t1 + 0.01, 1.0):
            for xb in np.arange(b0, b1 + 0.01, 1.0):
                score = clearance(xt, xb, circles, boxes)
                # Among near-equal berths prefer the steadier line.
                score -= 0.002 * abs(xt - xb)
                if best is None or score > best[0]:
                    best = (score, xt, xb)
        placed.append((best[1], best[2]))
    return placed


DIVIDERS = place_dividers()


def divider_x(index, y):
    xt, xb = DIVIDERS[index]
    return xt + (xb - xt) * (y - DIV_TOP) / (DIV_BOTTOM - DIV_TOP)


def lane_span(index, y):
    """Left and right edge of lane `index` (0 = filters ... 5 = output) at height y."""
    left = divider_x(index - 1, y) if index > 0 else 0.0
    right = divider_x(index, y) if index < len(DIVIDERS) else float(EDITOR_W)
    return left, right


# --- drawing ---

def panel(c):
    # Satin-brushed anodised plate: light falling off downward, fine horizontal grain.
    t = (c.Y / EDITOR_H)[..., None]
    base = PANEL_TOP * (1 - t) + PANEL_BOTTOM * t
    rng = np.random.default_rng(7)
    grain_rows = rng.normal(0.0, 1.0, (c.H, 1))
    grain = np.repeat(rng.normal(0.0, 1.0, (c.H, c.W // 16 + 1)), 16, axis=1)[:, :c.W]
    streak = 0.010 * grain_rows + 0.006 * grain
    sheen = 0.05 * np.exp(-(((c.X - 180) / 420.0) ** 2 + ((c.Y + 40) / 160.0) ** 2))
    c.paint(np.clip(base + (streak + sheen)[..., None], 0, 1), np.ones((c.H, c.W)))


def lane_tints(c):
    """A faint wash of each band's colour over its lane, strongest at the title."""
    for i, (_, key) in enumerate(LANES):
        lt, rt = lane_span(i, 0.0)
        lb, rb = lane_span(i, float(EDITOR_H))
        mask = c.polygon([(lt, 0.0), (rt, 0.0), (rb, float(EDITOR_H)), (lb, float(EDITOR_H))])
        glow = np.exp(-((c.Y - MID_Y) / 70.0) ** 2)
        c.paint(BAND[key], mask * glow, 0.035)


def bevel(c):
    """The plate's edge: a dark outline, a lit upper-left lip and a shaded lower-right one."""
    inner = c.round_rect(1.0, 1.0, EDITOR_W - 1.0, EDITOR_H - 1.0, 4.0)
    c.paint(rgb("#0c0d0f"), 1.0 - inner)
    c.paint(rgb("#5d636d"), inner * (1.0 - c.round_rect(2.0, 2.0, EDITOR_W - 1.0, EDITOR_H - 1.0, 4.0)), 0.8)
    c.paint(rgb("#111215"), inner * (1.0 - c.round_rect(1.0, 1.0, EDITOR_W - 2.0, EDITOR_H - 2.0, 4.0)), 0.8)


def groove(c, x0, y0, x1, y1):
    """An engraved line: a dark cut whose lower-right wall catches the light."""
    c = c.view(min(x0, x1) - 3, min(y0, y1) - 3, max(x0, x1) + 3, max(y0, y1) + 3)
    cut = c.capsule(x0, y0, x1, y1, 1.2)
    c.paint(rgb("#0d0e11"), cut, 0.85)
    c.paint(rgb("#50555f"), c.shift(cut, 0.75, 0.75) * (1.0 - cut), 0.55)


def screw(c, x, y, turn):
    r = 4.4
    c = c.view(x - 8, y - 8, x + 8, y + 8)
    c.paint(rgb("#000000"), c.blur(c.circle(x + 0.5, y + 0.8, r + 0.6), 0.8), 0.6)
    dx, dy = c.X - x, c.Y - y
    rr = np.hypot(dx, dy)
    head = shade(rgb("#8a8f98"), dx, dy, np.sqrt(np.maximum((r * 1.5) ** 2 - rr ** 2, 1e-6)),
                 ambient=0.35, diffuse=0.7, specular=0.5, shininess=20.0)
    c.paint(head, c.circle(x, y, r))
    ux, uy = math.cos(turn), math.sin(turn)
    for a, b in ((ux, uy), (-uy, ux)):
        slot = c.capsule(x - a * 2.7, y - b * 2.7, x + a * 2.7, y + b * 2.7, 1.0)
        c.paint(rgb("#1a1b1e"), slot, 0.9)
        c.paint(rgb("#c8ccd2"), c.shift(slot, 0.5, 0.5) * (1 - slot), 0.35)


def knob_scale(c, cx, cy, ticks, majors, accent_at, accent):
    """Ticks around a knob from its minimum to its maximum; majors are longer, and the tick
    at position accent_at (0 to 1, e.g. 0 dB) takes the band's colour."""
    c = c.view(cx - 29, cy - 29, cx + 29, cy + 29)
    for i in range(ticks):
        pos = i / (ticks - 1)
        ang = math.radians(pointer_angle(1 + 32 * pos))
        ux, uy = math.sin(ang), -math.cos(ang)
        accented = accent_at is not None and abs(pos - accent_at) < 1e-9
        major = i in majors or accented
        r0, r1 = (22.6, SCALE_R) if major else (23.4, SCALE_R - 0.8)
        tick = c.capsule(cx + ux * r0, cy + uy * r0, cx + ux * r1, cy + uy * r1, 1.3 if major else 0.95)
        c.paint(accent if accented else rgb("#d4d7dc"), tick, 0.95 if major or accented else 0.65)


def scales(c):
    for name, left, top, colour, _ in KNOBS:
        cx, cy = left + KNOB / 2.0, top + KNOB / 2.0
        if name == "Output":     # -24 to +12 dB in 6 dB steps; 0 dB at two thirds
            knob_scale(c, cx, cy, 7, (0, 6), 4 / 6, BAND["out"])
        elif "Gain" in name:     # -12 to +12 dB in 3 dB steps
            knob_scale(c, cx, cy, 9, (0, 8), 0.5, BAND[KNOB_BAND[colour]])
        else:
            knob_scale(c, cx, cy, 11, (0, 10), None, None)


def text(c, label, shadow=0.55):
    x0, y0, x1, y1 = label_box(label, pad=4.0)
    v = c.view(x0, y0 - 2, x1, y1 + 3)
    m = v.text_mask(label.x, label.y, label.text, label.font, spacing=label.spacing)
    v.paint(rgb("#000000"), v.blur(v.shift(m, 0.0, 0.75), 0.35), shadow)
    v.paint(label.colour, m)


def lane_title(c, lane, title, colour):
    """The band's name midway between the rows, with hairlines out to the dividers."""
    left, right = lane_span(lane, MID_Y)
    mid = (left + right) / 2.0
    text(c, Label(mid, MID_Y, title, TITLE_FONT, colour, TITLE_SPACING))
    half = TITLE_FONT.width(title, TITLE_SPACING) / 2.0 + 7.0
    for a, b in ((left + 12.0, mid - half), (mid + half, right - 12.0)):
        if b - a > 4.0:
            v = c.view(a - 2, MID_Y - 2, b + 2, MID_Y + 2)
            v.paint(colour, v.capsule(a, MID_Y, b, MID_Y, 0.9), 0.45)


def brand_stripe(c, y=73.0, width=78.0):
    """A hairline in the colours of the four bands under the maker's name."""
    keys = ("lf", "lmf", "hmf", "hf")
    seg = width / len(keys)
    x0 = BRAND_X - width / 2.0
    v = c.view(x0 - 2, y - 2, x0 + width + 2, y + 2)
    for i, key in enumerate(keys):
        a, b = x0 + i * seg + 0.8, x0 + (i + 1) * seg - 0.8
        v.paint(BAND[key], v.capsule(a, y, b, y, 1.3), 0.85)


def build(ss=4):
    c = Canvas(EDITOR_W, EDITOR_H, ss)
    panel(c)
    lane_tints(c)
    for i in range(len(DIVIDERS)):
        groove(c, divider_x(i, DIV_TOP), DIV_TOP, divider_x(i, DIV_BOTTOM), DIV_BOTTOM)
    bevel(c)
    corners = [(10, 10), (EDITOR_W - 10, 10), (10, EDITOR_H - 10), (EDITOR_W - 10, EDITOR_H - 10)]
    for (x, y), turn in zip(corners, [0.3, 1.1, 0.8, 0.1]):
        screw(c, x, y, turn)
    scales(c)
    for lane, (title, key) in enumerate(LANES):
        if title:
            lane_title(c, lane, title, BAND[key])
    for label in control_labels():
        text(c, label)
    for label, shadow in zip(BRAND, (0.7, 0.55, 0.55)):
        text(c, label, shadow)
    brand_stripe(c)
    return c.image().convert("RGB")


if __name__ == "__main__":
    circles, boxes = obstacles()
    for i, (xt, xb) in enumerate(DIVIDERS):
        print(f"divider {i}: x {xt:.0f} at y {DIV_TOP:.0f} to {xb:.0f} at y {DIV_BOTTOM:.0f},"
              f" clearance {clearance(xt, xb, circles, boxes):.1f} px")
