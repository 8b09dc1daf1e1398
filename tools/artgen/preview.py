"""Composite of the editor at the parameters' defaults, from the generated images, to check
placement: the background with every control's default frame laid at its rectangle."""

from PIL import Image

from layout import FILES, KNOB, KNOBS, SWITCH_H, SWITCH_W, SWITCHES


def composite(img_dir, frames=None):
    """frames: optional {control name: frame number} overriding the defaults."""
    frames = frames or {}
    bg = Image.open(f"{img_dir}/{FILES['background']}").convert("RGBA")
    for name, left, top, colour, default in KNOBS:
        strip = Image.open(f"{img_dir}/{FILES[colour]}").convert("RGBA")
        f = frames.get(name, default)
        bg.alpha_composite(strip.crop((0, KNOB * (f - 1), KNOB, KNOB * f)), (left, top))
    for name, left, top, kind in SWITCHES:
        strip = Image.open(f"{img_dir}/{FILES[kind]}").convert("RGBA")
        f = frames.get(name, 1)
        bg.alpha_composite(strip.crop((0, SWITCH_H * (f - 1), SWITCH_W, SWITCH_H * f)), (left, top))
    return bg.convert("RGB")
