"""Where the editor puts every control, and what each one shows; sizes are fixed by the
plug-in's editor description."""

EDITOR_W, EDITOR_H = 805, 198
KNOB = 55              # knob frame, square
SWITCH_W, SWITCH_H = 36, 48
KNOB_FRAMES = 33
SWEEP_DEG = 300.0      # pointer travel from frame 1 to frame 33

# name, left, top, strip, default frame (frame shown at the parameter's default)
KNOBS = [
    ("LP Freq", 93, 30, "white", 33),
    ("HP Freq", 45, 112, "white", 1),
    ("LF Gain", 175, 30, "black", 17),
    ("LF Freq", 130, 112, "black", 17),
    ("LMF Gain", 293, 30, "blue", 17),
    ("LMF Q", 230, 115, "blue", 17),
    ("LMF Freq", 316, 115, "blue", 17),
    ("HMF Gain", 432, 30, "green", 17),
    ("HMF Q", 407, 115, "green", 17),
    ("HMF Freq", 489, 115, "green", 17),
    ("HF Gain", 533, 30, "red", 17),
    ("HF Freq", 577, 112, "red", 17),
    ("Output", 624, 23, "white", 22),
]

# name, left, top, strip
SWITCHES = [
    ("Bypass", 33, 20, "bypass"),
    ("face", 672, 121, "phase"),
    ("special", 733, 121, "alt"),
]

FILES = {
    "black": "knob_black.png",
    "blue": "knob_blue.png",
    "green": "knob_green.png",
    "red": "knob_red.png",
    "white": "knob_white.png",
    "background": "eq_bg.png",
    "bypass": "bypass_switch.png",
    "alt": "alt_switch.png",
    "phase": "phase_switch.png",
}


def pointer_angle(frame):
    """Clockwise from straight up, in degrees: frame 1 at the minimum, frame 33 at the maximum."""
    return -SWEEP_DEG / 2.0 + SWEEP_DEG * (frame - 1) / (KNOB_FRAMES - 1)
