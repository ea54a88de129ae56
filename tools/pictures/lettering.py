"""Lettering: crisp (unsmoothed) glyph masks and the styles drawn from them.

Every style works on a one-bit mask of the hinted glyphs, so the letters
stay sharp at these small sizes and the output is the same on every run.
Styles return RGBA images; `stamp` lays them onto a picture.
"""

from dataclasses import dataclass

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
SANS = "DejaVuSans.ttf"
SANS_BOLD = "DejaVuSans-Bold.ttf"
CONDENSED = "DejaVuSansCondensed.ttf"
CONDENSED_BOLD = "DejaVuSansCondensed-Bold.ttf"

REFERENCE = "H"     # a flat-footed letter that marks the baseline
REFERENCE_GAP = 4   # spaces between it and the glyph being measured


class FontMissing(Exception):
    """A face that cannot be opened; its message names the file."""


def load_font(face, size):
    # The basic layout advances the pen by whole hinted pixels, so every
    # glyph starts on a whole pixel and keeps its hinted shape.
    try:
        return ImageFont.truetype(FONT_DIR + face, size, layout_engine=ImageFont.Layout.BASIC)
    except OSError as e:
        raise FontMissing(f"cannot open the font {FONT_DIR + face} ({e})") from e


def draw_mono(text, f, size):
    canvas = Image.new("L", (int(f.getlength(text)) + 4 * size, 4 * size), 0)
    draw = ImageDraw.Draw(canvas)
    draw.fontmode = "1"
    draw.text((size, size), text, font=f, fill=255)
    return canvas


def glyph(ch, f, size):
    """One character's one-bit ink and its offset from the pen on the baseline.

    Drawn beside a reference letter in the same call, so that its height
    above the baseline is the one it has inside any string (characters
    drawn alone can land a pixel off). Returns (None, 0, 0) for blank ones.
    """
    ref = REFERENCE + " " * REFERENCE_GAP
    canvas = draw_mono(ref + ch, f, size)
    split = size + round(f.getlength(REFERENCE))      # ends the reference's cell
    pen = size + round(f.getlength(ref))
    baseline = canvas.crop((0, 0, split, canvas.height)).getbbox()[3]
    box = canvas.crop((split, 0, canvas.width, canvas.height)).getbbox()
    if box is None:
        return None, 0, 0
    left, top, right, bottom = box[0] + split, box[1], box[2] + split, box[3]
    return canvas.crop((left, top, right, bottom)), left - pen, top - baseline


@dataclass(frozen=True)
class Words:
    """A piece of text in one face and size, drawn unsmoothed.

    `spacing` lists extra pixels after each character but the last; it lets
    a label be fitted to an exact width without blurring the glyphs.
    """
    text: str
    face: str
    size: int
    spacing: tuple = ()

    def render(self):
        """The text on a roomy canvas, and the row of its baseline."""
        f = load_font(self.face, self.size)
        width = int(f.getlength(self.text)) + sum(self.spacing) + 4 * self.size
        canvas = Image.new("L", (width, 4 * self.size), 0)
        baseline = 2 * self.size
        for i, ch in enumerate(self.text):
            pen = self.size + round(f.getlength(self.text[:i])) + sum(self.spacing[:i])
            ink, dx, dy = glyph(ch, f, self.size)
            if ink is not None:
                canvas.paste(255, (pen + dx, baseline + dy), ink)
        return canvas, baseline

    def mask(self):
        """One-bit mask ("L", 0 or 255) cropped to the ink."""
        canvas, _ = self.render()
        return canvas.crop(canvas.getbbox())

    def baseline(self):
        """Row of the cropped mask just below the feet of the letters."""
        canvas, baseline = self.render()
        return baseline - canvas.getbbox()[1]

    def fitted(self, width):
        """The same words with spacing that makes their ink exactly `width` wide."""
        natural = Words(self.text, self.face, self.size).mask().width
        words = Words(self.text, self.face, self.size,
                      spread(width - natural, self.text))
        assert words.mask().width == width, (self.text, width)
        return words


def spread(delta, text):
    """Whole pixels to add (or take) after each character, `delta` in all.

    The word spaces take the change when there are enough of them, at most
    one pixel each, so letters keep their shapes; otherwise it is shared
    evenly between all the gaps.
    """
    gaps = list(range(len(text) - 1))
    spaces = [i for i in gaps if text[i] == " "]
    pool = spaces if len(spaces) >= abs(delta) else gaps
    spacing = [0] * len(gaps)
    for k, i in enumerate(pool):
        spacing[i] = round((k + 1) * delta / len(pool)) - round(k * delta / len(pool))
    return tuple(spacing)


def padded(mask):
    """The mask with a 1-pixel empty rim, ready to grow an outline into."""
    out = Image.new("L", (mask.width + 2, mask.height + 2), 0)
    out.paste(mask, (1, 1))
    return out


def dilated(mask):
    """The padded mask grown by one pixel in all eight directions."""
    return padded(mask).filter(ImageFilter.MaxFilter(3))


def layer(size, *paints):
    """An RGBA image built from (colour, mask) pairs painted in order."""
    out = Image.new("RGBA", size, (0, 0, 0, 0))
    for colour, mask in paints:
        out.paste(colour + (255,), (0, 0), mask)
    return out


def plain(mask, colour):
    return layer(mask.size, (colour, mask))


def outlined(mask, outline, fill):
    """Letters filled with `fill` inside a 1-pixel `outline`; one pixel larger all round."""
    return layer(dilated(mask).size, (outline, dilated(mask)), (fill, padded(mask)))


def edge(glyphs, dx, dy):
    """Glyph pixels on the rim facing (-dx, -dy).

    A pixel is on it when its neighbour dx pixels to the left or dy pixels
    above is not glyph; (1, 1) gives the top/left rim, (-1, -1) the
    bottom/right one.
    """
    both = ImageChops.multiply(ImageChops.offset(glyphs, dx, 0), ImageChops.offset(glyphs, 0, dy))
    return ImageChops.subtract(glyphs, both)


def bevelled(mask, face, light, dark, outline):
    """Letters with a lit top/left rim, a shaded bottom/right rim and an outline."""
    glyphs = padded(mask)
    return layer(glyphs.size, (outline, dilated(mask)), (face, glyphs),
                 (light, edge(glyphs, 1, 1)), (dark, edge(glyphs, -1, -1)))


def stamp(image, letters, left, top):
    """Paint RGBA letters onto an RGB picture with their top-left corner at (left, top)."""
    image.paste(letters, (left, top), letters)
