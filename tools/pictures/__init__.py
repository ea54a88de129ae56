"""Drawing of Lumarow's picture set: one module per kind of picture.

tools/draw_pictures.py is the entry point; these modules only build images
in memory (Pillow, RGB) and encode them, and never touch the file system.
"""
