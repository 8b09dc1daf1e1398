"""Supersampled drawing on premultiplied float RGBA, downscaled by box filtering.

All coordinates are in final pixels; a Canvas renders at `ss` samples per pixel and
averages them down, which anti-aliases every edge.
"""

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"


class Font:
    """A DejaVu face at a fractional pixel size (PIL wants whole sizes, so it is made per use)."""

    def __init__(self, size, bold=True):
        self.path = FONT_DIR + ("DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf")
        self.size = size

    def at(self, scale):
        return ImageFont.truetype(self.path, max(1, int(round(self.size * scale))))

    def width(self, text, spacing=0.0):
        big = self.at(8)
        return big.getlength(text) / 8.0 + spacing * max(len(text) - 1, 0)


def font(size, bold=True):
    return Font(size, bold)


def normalize(v):
    v = np.asarray(v, dtype=np.float64)
    return v / np.linalg.norm(v)


# One light for everything: up and to the left of the viewer.
LIGHT = normalize([-0.5, -0.7, 0.75])
HALF = normalize(LIGHT + np.array([0.0, 0.0, 1.0]))


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


class Canvas:
    def __init__(self, width, height, ss=4):
        self.w, self.h, self.ss = width, height, ss
        self.W, self.H = width * ss, height * ss
        self.rgb = np.zeros((self.H, self.W, 3))  # premultiplied
        self.a = np.zeros((self.H, self.W))
        # Sample centres in final-pixel units.
        xs = (np.arange(self.W) + 0.5) / ss
        ys = (np.arange(self.H) + 0.5) / ss
        self.X, self.Y = np.meshgrid(xs, ys)
        self.ox = self.oy = 0  # first sample of this view, in samples of the whole canvas

    def view(self, x0, y0, x1, y1):
        """The part of the canvas in the box (final pixels), sharing its samples; painting a
        view paints the canvas, at a fraction of the cost of full-size masks."""
        ss = self.ss
        sx0 = max(int(np.floor(x0 * ss)) - self.ox, 0)
        sy0 = max(int(np.floor(y0 * ss)) - self.oy, 0)
        sx1 = min(int(np.ceil(x1 * ss)) - self.ox, self.W)
        sy1 = min(int(np.ceil(y1 * ss)) - self.oy, self.H)
        v = Canvas.__new__(Canvas)
        v.ss, v.w, v.h = ss, self.w, self.h
        v.rgb, v.a = self.rgb[sy0:sy1, sx0:sx1], self.a[sy0:sy1, sx0:sx1]
        v.X, v.Y = self.X[sy0:sy1, sx0:sx1], self.Y[sy0:sy1, sx0:sx1]
        v.H, v.W = v.a.shape
        v.ox, v.oy = self.ox + sx0, self.oy + sy0
        return v

    # --- coverage masks (0..1 per sample) ---

    def edge(self, signed_distance):
        """Coverage of the region where signed_distance (in pixels) is negative."""
        return np.clip(0.5 - signed_distance * self.ss, 0.0, 1.0)

    def circle(self, cx, cy, r):
        return self.edge(np.hypot(self.X - cx, self.Y - cy) - r)

    def ring(self, cx, cy, r0, r1):
        d = np.hypot(self.X - cx, self.Y - cy)
        return self.edge(r0 - d) * self.edge(d - r1)

    def capsule(self, x0, y0, x1, y1, width):
        px, py = self.X - x0, self.Y - y0
        dx, dy = x1 - x0, y1 - y0
        t = np.clip((px * dx + py * dy) / max(dx * dx + dy * dy, 1e-9), 0.0, 1.0)
        return self.edge(np.hypot(px - t * dx, py - t * dy) - width / 2.0)

    def round_rect(self, x0, y0, x1, y1, radius):
        cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
        hx, hy = (x1 - x0) / 2.0 - radius, (y1 - y0) / 2.0 - radius
        qx = np.abs(self.X - cx) - hx
        qy = np.abs(self.Y - cy) - hy
        outside = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0))
        inside = np.minimum(np.maximum(qx, qy), 0)
        return self.edge(outside + inside - radius)

    def polygon(self, points):
        img = Image.new("L", (self.W, self.H), 0)
        ImageDraw.Draw(img).polygon([(x * self.ss - self.ox, y * self.ss - self.oy) for x, y in points], fill=255)
        return np.asarray(img, dtype=np.float64) / 255.0

    def text_mask(self, x, y, text, fnt, anchor="mm", spacing=0.0):
        """Text drawn at ss times the size; (x, y) placed by the PIL anchor."""
        big = fnt.at(self.ss)
        img = Image.new("L", (self.W, self.H), 0)
        draw = ImageDraw.Draw(img)
        px, py = x * self.ss - self.ox, y * self.ss - self.oy
        if spacing == 0.0:
            draw.text((px, py), text, font=big, fill=255, anchor=anchor)
        else:
            widths = [big.getlength(ch) for ch in text]
            total = sum(widths) + spacing * self.ss * (len(text) - 1)
            start = px - {"l": 0.0, "m": total / 2.0, "r": total}[anchor[0]]
            for ch, wch in zip(text, widths):
                draw.text((start, py), ch, font=big, fill=255, anchor="l" + anchor[1])
                start += wch + spacing * self.ss
        return np.asarray(img, dtype=np.float64) / 255.0

    def blur(self, mask, radius):
        img = Image.fromarray(np.uint8(np.clip(mask, 0, 1) * 255 + 0.5), "L")
        img = img.filter(ImageFilter.GaussianBlur(radius * self.ss))
        return np.asarray(img, dtype=np.float64) / 255.0

    def shift(self, mask, dx, dy):
        sx, sy = int(round(dx * self.ss)), int(round(dy * self.ss))
        out = np.zeros_like(mask)
        h, w = mask.shape
        ys, yd = (slice(0, h - sy), slice(sy, h)) if sy >= 0 else (slice(-sy, h), slice(0, h + sy))
        xs, xd = (slice(0, w - sx), slice(sx, w)) if sx >= 0 else (slice(-sx, w), slice(0, w + sx))
        out[yd, xd] = mask[ys, xs]
        return out

    # --- painting ---

    def paint(self, color, mask, opacity=1.0):
        """Lays colour (RGB 0..1, constant or per sample) over the canvas through mask."""
        alpha = np.clip(mask * opacity, 0.0, 1.0)
        color = np.broadcast_to(np.asarray(color, dtype=np.float64), self.rgb.shape)
        self.rgb[...] = color * alpha[..., None] + self.rgb * (1.0 - alpha[..., None])
        self.a[...] = alpha + self.a * (1.0 - alpha)

    def image(self):
        """The canvas averaged down to final pixels, as straight-alpha RGBA."""
        ss = self.ss
        rgb = self.rgb.reshape(self.h, ss, self.w, ss, 3).mean(axis=(1, 3))
        a = self.a.reshape(self.h, ss, self.w, ss).mean(axis=(1, 3))
        straight = np.where(a[..., None] > 1e-6, rgb / np.maximum(a[..., None], 1e-6), 0.0)
        out = np.dstack([np.clip(straight, 0, 1), np.clip(a, 0, 1)])
        return Image.fromarray(np.uint8(out * 255.0 + 0.5), "RGBA")


def rgb(hex_or_tuple):
    if isinstance(hex_or_tuple, str):
        h = hex_or_tuple.lstrip("#")
        return np.array([int(h[i:i + 2], 16) for i in (0, 2, 4)], dtype=np.float64) / 255.0
    return np.asarray(hex_or_tuple, dtype=np.float64) / 255.0


def shade(base, normal_x, normal_y, normal_z, ambient=0.35, diffuse=0.75, specular=0.5, shininess=30.0):
    """Lit colour per sample for a surface normal field (arrays), one light (LIGHT)."""
    n = np.stack([normal_x, normal_y, normal_z], axis=-1)
    n /= np.linalg.norm(n, axis=-1, keepdims=True)
    lam = np.clip(n @ LIGHT, 0.0, 1.0)
    highlight = np.clip(n @ HALF, 0.0, 1.0) ** shininess
    col = np.asarray(base)[None, None, :] * (ambient + diffuse * lam)[..., None] + (specular * highlight)[..., None]
    return np.clip(col, 0.0, 1.0)
