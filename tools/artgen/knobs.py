"""The knob strips: 33 frames of 55 x 55 stacked top to bottom, pointer sweeping 300 degrees."""

import math

import numpy as np
from PIL import Image

from layout import KNOB, KNOB_FRAMES, pointer_angle
from raster import Canvas, rgb, shade, smoothstep

# cap colour, pointer colour
CAPS = {
    "black": (rgb("#2a2b2f"), rgb("#f2f2ee")),
    "blue": (rgb("#2f6fd6"), rgb("#f4f6fa")),
    "green": (rgb("#2f9e5c"), rgb("#f4f7f4")),
    "red": (rgb("#cf3a30"), rgb("#faf4f2")),
    "white": (rgb("#dcdcd6"), rgb("#1c1c1e")),
}

R_SKIRT = 20.0   # outer edge of the knurled body
R_CAP = 14.6     # coloured cap
KNURLS = 36


def knob_frame(colour, frame, ss=4):
    cap_col, ptr_col = CAPS[colour]
    c = Canvas(KNOB, KNOB, ss)
    cx = cy = KNOB / 2.0
    dx, dy = c.X - cx, c.Y - cy
    r = np.hypot(dx, dy)
    theta = np.arctan2(dy, dx)
    turn = math.radians(pointer_angle(frame))

    # Soft shadow cast down and to the right, plus a tight contact shadow.
    body = c.circle(cx, cy, R_SKIRT)
    c.paint(rgb("#000000"), c.blur(c.shift(body, 1.6, 2.4), 2.2), 0.55)
    c.paint(rgb("#000000"), c.blur(c.circle(cx + 0.3, cy + 0.6, R_SKIRT + 0.4), 0.6), 0.6)

    # Knurled skirt: a cone whose grooves turn with the knob.
    slope = math.radians(38.0)
    grooves = np.cos(KNURLS * (theta - turn))
    tilt = 0.22 * grooves
    nx = np.cos(theta) * math.sin(slope) - np.sin(theta) * tilt
    ny = np.sin(theta) * math.sin(slope) + np.cos(theta) * tilt
    nz = np.full_like(r, math.cos(slope))
    skirt = shade(rgb("#3a3c41"), nx, ny, nz, ambient=0.30, diffuse=0.85, specular=0.35, shininess=18.0)
    skirt *= (0.88 + 0.12 * grooves)[..., None]
    c.paint(skirt, body)
    # Bright chamfer on the skirt's outer edge.
    rim = c.ring(cx, cy, R_SKIRT - 0.9, R_SKIRT)
    edge = shade(rgb("#55585e"), np.cos(theta) * 0.8, np.sin(theta) * 0.8, np.full_like(r, 0.6),
                 ambient=0.25, diffuse=0.9, specular=0.6, shininess=12.0)
    c.paint(edge, rim, 0.8)

    # Pointer notch on the skirt, light on every knob so it reads against the dark body.
    ux, uy = math.sin(turn), -math.cos(turn)
    c.paint(rgb("#e8e8e4"), c.capsule(cx + ux * (R_CAP + 1.2), cy + uy * (R_CAP + 1.2),
                                      cx + ux * (R_SKIRT - 1.2), cy + uy * (R_SKIRT - 1.2), 1.7))

    # Cap: a low dome with a bevelled rim.
    cap = c.circle(cx, cy, R_CAP)
    rs = R_CAP * 2.6
    zz = np.sqrt(np.maximum(rs * rs - r * r, 1e-6))
    cap_lit = shade(cap_col, dx, dy, zz, ambient=0.45, diffuse=0.62, specular=0.28, shininess=22.0)
    # Slight falloff towards the rim reads as curvature.
    cap_lit *= (1.0 - 0.10 * smoothstep(R_CAP * 0.5, R_CAP, r))[..., None]
    c.paint(rgb("#101012"), c.circle(cx, cy, R_CAP + 0.8), 0.55)  # seam between cap and skirt
    c.paint(cap_lit, cap)
    bevel = c.ring(cx, cy, R_CAP - 1.3, R_CAP)
    bev = shade(cap_col, np.cos(theta), np.sin(theta), np.full_like(r, 0.9),
                ambient=0.35, diffuse=0.9, specular=0.5, shininess=10.0)
    c.paint(bev, bevel, 0.85)

    # Printed pointer line on the cap, lit like the cap itself.
    line = c.capsule(cx + ux * 3.2, cy + uy * 3.2, cx + ux * (R_CAP - 2.3), cy + uy * (R_CAP - 2.3), 2.1)
    light = np.clip(np.mean(cap_lit, axis=-1) / max(np.mean(cap_col), 0.2), 0.75, 1.15)
    c.paint(np.clip(ptr_col[None, None, :] * light[..., None], 0, 1), line)

    # Glossy highlight, up and to the left.
    gloss = c.blur(c.circle(cx - 4.6, cy - 5.4, 5.0), 2.6) * cap
    c.paint(rgb("#ffffff"), gloss, 0.20 if colour != "white" else 0.35)
    return c.image()


def knob_strip(colour, ss=4):
    strip = Image.new("RGBA", (KNOB, KNOB * KNOB_FRAMES), (0, 0, 0, 0))
    for frame in range(1, KNOB_FRAMES + 1):
        strip.paste(knob_frame(colour, frame, ss), (0, KNOB * (frame - 1)))
    return strip
