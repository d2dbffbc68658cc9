# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

"""The finer-drawn look of the fire and ocean handhelds: rounder ends and ellipses, thinner block letters, digits
that lean less. The same drawing functions as artkit.shapes and artkit.lcd, with this look's details."""

from functools import partial

from artkit import lcd, shapes

capsule = partial(shapes.capsule, steps=12)
limbs = partial(shapes.limbs, steps=12)
ellipse = partial(shapes.ellipse, steps=36)
arc_band = partial(shapes.arc_band, steps=16)
seven_segments = partial(lcd.seven_segments, slant=0.08, gap=0.18)
lead_one = partial(lcd.lead_one, slant=0.08, inset=0.3)
lettering = partial(lcd.lettering, weight=0.11, steps=12, a_bar=3.6)
