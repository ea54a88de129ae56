"""Encodes an RGB image as a Windows BMP: 24 bits, uncompressed, bottom-up.

The layout is BITMAPFILEHEADER (14 bytes) + BITMAPINFOHEADER (40 bytes),
no colour table, rows padded to a multiple of 4 bytes.
"""

import struct

FILE_HEADER_SIZE = 14
INFO_HEADER_SIZE = 40
PIXELS_PER_METRE = 5904          # 150 dots per inch; drawing ignores it
BI_RGB = 0


def row_stride(width, bits_per_pixel):
    return (width * bits_per_pixel + 31) // 32 * 4


def info_header(width, height, bits_per_pixel, image_size, pixels_per_metre=0):
    return struct.pack(
        "<IiiHHIIiiII", INFO_HEADER_SIZE, width, height, 1, bits_per_pixel,
        BI_RGB, image_size, pixels_per_metre, pixels_per_metre, 0, 0)


def pixel_rows(image):
    """The image's rows, bottom row first, as BGR bytes padded to 4."""
    width, height = image.size
    raw = image.convert("RGB").tobytes("raw", "BGR")
    pad = b"\0" * (row_stride(width, 24) - width * 3)
    return b"".join(raw[y * width * 3:(y + 1) * width * 3] + pad
                    for y in reversed(range(height)))


def encode_bmp(image):
    width, height = image.size
    pixels = pixel_rows(image)
    offset = FILE_HEADER_SIZE + INFO_HEADER_SIZE
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return (file_header
            + info_header(width, height, 24, len(pixels), PIXELS_PER_METRE)
            + pixels)
