"""Bevelled rectangles: a flat face with lit top/left and shaded bottom/right edges."""


def bevel_band(x, y, width, height):
    """The edge band a pixel of the rectangle lies in, and its depth from that edge.

    The light band runs along the top and left edges, the dark band along the
    bottom and right; at the top-right and bottom-left corners they meet on
    the diagonal.
    """
    to_light = min(x, y)
    to_dark = min(width - 1 - x, height - 1 - y)
    if to_light == to_dark:
        return ("light" if x > y else "dark"), to_light
    return ("light", to_light) if to_light < to_dark else ("dark", to_dark)


def draw_bevel(image, left, top, width, height, face, lights, darks):
    """Paint a bevelled rectangle; lights[i] / darks[i] colour the ring i pixels in."""
    pixels = image.load()
    for y in range(height):
        for x in range(width):
            band, depth = bevel_band(x, y, width, height)
            ramp = lights if band == "light" else darks
            pixels[left + x, top + y] = ramp[depth] if depth < len(ramp) else face
