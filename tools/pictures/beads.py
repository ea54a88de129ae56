"""The radio buttons: a shaded bead lit from the upper right, 15 x 15.

The bead is a sphere of diameter 13 centred in the picture, so it covers
pixels 1 to 13 and leaves the outer ring of pixels in the background colour.
Edges are smoothed by sampling each pixel on a 4 x 4 grid.
"""

import math

from PIL import Image

from .colours import BACKGROUND, mix
from .layout import BUTTON

RADIUS = 6.5
SAMPLES = 4
LIGHT = (0.55, -0.65, 0.52)      # towards the viewer's upper right (y grows downward)
AMBIENT = 0.5
SHINE = 0.55                     # strength of the white highlight
RIM = 0.25                       # darkening at the edge, so the bead reads on tan


def unit(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v)


def shade(colour, nx, ny):
    """Colour of the sphere where its surface normal is (nx, ny, nz)."""
    nz = math.sqrt(max(0.0, 1.0 - nx * nx - ny * ny))
    lx, ly, lz = unit(LIGHT)
    diffuse = max(0.0, nx * lx + ny * ly + nz * lz)
    # Blinn highlight with the viewer straight ahead.
    hx, hy, hz = unit((lx, ly, lz + 1.0))
    specular = max(0.0, nx * hx + ny * hy + nz * hz) ** 24
    base = tuple(c * (AMBIENT + (1 - AMBIENT) * diffuse) * (1 - RIM * (1 - nz) ** 2)
                 for c in colour)
    return tuple(min(255.0, b + (255 - b) * SHINE * specular) for b in base)


def bead_pixel(colour, px, py):
    centre = BUTTON / 2
    total, hits = [0.0, 0.0, 0.0], 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            dx = (px + (sx + 0.5) / SAMPLES - centre) / RADIUS
            dy = (py + (sy + 0.5) / SAMPLES - centre) / RADIUS
            if dx * dx + dy * dy < 1.0:
                total = [t + s for t, s in zip(total, shade(colour, dx, dy))]
                hits += 1
    if hits == 0:
        return BACKGROUND
    mean = tuple(t / hits for t in total)
    return mix(BACKGROUND, mean, hits / SAMPLES ** 2)


def draw_bead(colour):
    image = Image.new("RGB", (BUTTON, BUTTON), BACKGROUND)
    pixels = image.load()
    for y in range(BUTTON):
        for x in range(BUTTON):
            pixels[x, y] = bead_pixel(colour, x, y)
    return image
