"""The switch strips: two 36 x 48 frames, off on top, on below. Each is a push button in a
bezel with a lamp above it that lights when the switch is on."""

import numpy as np
from PIL import Image

from layout import SWITCH_H, SWITCH_W
from raster import Canvas, rgb, shade, smoothstep

LAMPS = {
    "bypass": rgb("#ff3b2f"),   # bypassed: a warning red
    "phase": rgb("#ffb21e"),    # polarity inverted: amber
    "alt": rgb("#35b8ff"),      # alternate mid-band mode: blue
}


def switch_frame(kind, on, ss=4):
    lamp = LAMPS[kind]
    c = Canvas(SWITCH_W, SWITCH_H, ss)
    cx = SWITCH_W / 2.0

    # Lamp: a glass dome in a dark ring; lit, it glows past its rim.
    lx, ly, lr = cx, 10.0, 3.6
    c.paint(rgb("#000000"), c.blur(c.circle(lx + 0.4, ly + 0.8, lr + 1.6), 0.8), 0.6)
    c.paint(rgb("#16171a"), c.circle(lx, ly, lr + 1.3))
    c.paint(rgb("#3c3f45"), c.ring(lx, ly, lr + 0.6, lr + 1.3), 0.8)
    dxl, dyl = c.X - lx, c.Y - ly
    rl = np.hypot(dxl, dyl)
    glass = c.circle(lx, ly, lr)
    if on:
        c.paint(lamp, c.blur(c.circle(lx, ly, lr + 1.6), 2.6), 0.6)
        c.paint(lamp, c.blur(c.circle(lx, ly, lr + 0.6), 1.2), 0.5)
        core = np.clip(lamp * 0.35 + 0.65 * (1.0 - smoothstep(0.0, lr, rl))[..., None] * np.ones(3), 0, 1)
        c.paint(lamp, glass)
        c.paint(core, c.circle(lx, ly, lr * 0.75) * (1.0 - smoothstep(0.0, lr * 0.9, rl)), 0.9)
    else:
        dark = lamp * 0.22 + 0.03
        c.paint(shade(dark, dxl, dyl, np.sqrt(np.maximum((lr * 1.6) ** 2 - rl ** 2, 1e-6)),
                      ambient=0.7, diffuse=0.5, specular=0.0), glass)
    c.paint(rgb("#ffffff"), c.blur(c.circle(lx - 1.2, ly - 1.3, 1.1), 0.5) * glass, 0.55 if not on else 0.8)

    # Bezel: a recessed well with a lit lower edge (light from up-left).
    x0, y0, x1, y1 = 5.0, 17.0, SWITCH_W - 5.0, SWITCH_H - 3.0
    well = c.round_rect(x0, y0, x1, y1, 4.0)
    c.paint(rgb("#7a7e86"), c.shift(well, 0.4, 0.7), 0.45)  # light catching the far lip
    c.paint(rgb("#0b0c0e"), well)

    # Button cap, raised when off, pressed in when on.
    inset = 1.7
    press = 0.9 if on else 0.0
    bx0, by0, bx1, by1 = x0 + inset, y0 + inset + press, x1 - inset, y1 - inset + press * 0.3
    cap = c.round_rect(bx0, by0, bx1, by1, 3.0)
    if not on:
        c.paint(rgb("#000000"), c.blur(c.shift(cap, 0.5, 1.2), 1.0) * well, 0.7)
    bxc, byc = (bx0 + bx1) / 2.0, (by0 + by1) / 2.0
    hw, hh = (bx1 - bx0) / 2.0, (by1 - by0) / 2.0
    # Pillow-shaped normal: flat middle, rounding off toward the edges.
    ex = np.clip((c.X - bxc) / hw, -1, 1)
    ey = np.clip((c.Y - byc) / hh, -1, 1)
    nx = np.sign(ex) * smoothstep(0.55, 1.0, np.abs(ex)) * 1.2
    ny = np.sign(ey) * smoothstep(0.65, 1.0, np.abs(ey)) * 1.2
    base = rgb("#44474e") if not on else rgb("#3a3d43")
    face = shade(base, nx, ny, np.ones_like(nx), ambient=0.42, diffuse=0.7, specular=0.25, shininess=14.0)
    # Satin top: gentle vertical gradient.
    face *= (1.08 - 0.16 * (c.Y - by0) / (by1 - by0))[..., None]
    c.paint(np.clip(face, 0, 1), cap)
    # A shallow dish in the middle of the cap, its lower edge lit.
    dish = c.round_rect(bxc - hw * 0.62, byc - hh * 0.62, bxc + hw * 0.62, byc + hh * 0.62, 2.2)
    c.paint(rgb("#000000"), c.blur(dish, 0.6) * cap, 0.18)
    c.paint(rgb("#ffffff"), c.shift(dish, 0.0, 0.6) * (1.0 - dish) * cap, 0.10)
    if on:
        # A touch of the lamp's colour spills onto the pressed cap.
        c.paint(lamp, c.blur(c.round_rect(bx0, by0, bx1, by0 + 3, 2), 1.5) * cap, 0.12)
    return c.image()


def switch_strip(kind, ss=4):
    strip = Image.new("RGBA", (SWITCH_W, SWITCH_H * 2), (0, 0, 0, 0))
    strip.paste(switch_frame(kind, False, ss), (0, 0))
    strip.paste(switch_frame(kind, True, ss), (0, SWITCH_H))
    return strip
