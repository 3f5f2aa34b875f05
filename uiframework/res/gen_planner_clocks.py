"""Draws the planner's clock pictures: a strip of 48 clock faces and a strip of 24 hands.

Usage: gen_planner_clocks.py OUTDIR  (writes planner_clock_faces.bmp, planner_clock_hands.bmp)

Each picture is 11 x 11 pixels. Face 2h shows the hour hand of hour h (0-23) pointing at the
hour; face 2h + 1 the same hour half-way on, for the minutes 25-55. Faces of the morning
hours are light with a black hand; the afternoon's are dark with a light hand. Hand s
(0-11) is the black minute hand at 5 x s minutes on white, combined with a morning face by
AND; hand s + 12 is the light minute hand on black, combined with an afternoon face by OR.
White is the transparent colour of the composed pictures, so the ground around the dial is
white and nothing inside it is.
"""
import math
import os
import sys

from artlib import Canvas, save_bmp

SIZE = 11
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
DAY_FACE = (240, 232, 176)
NIGHT_FACE = (32, 32, 96)
NIGHT_HAND = (224, 224, 0)
RIM = (64, 64, 64)


def dial(canvas, x0, face):
    c = (SIZE - 1) / 2
    for y in range(SIZE):
        for x in range(SIZE):
            d = math.hypot(x - c, y - c)
            if d <= c + 0.3:
                canvas.set(x0 + x, y, RIM if d > c - 0.7 else face)


def hand(canvas, x0, angle, length, color):
    c = (SIZE - 1) // 2
    x1 = c + round(length * math.sin(angle))
    y1 = c - round(length * math.cos(angle))
    canvas.line(x0 + c, c, x0 + x1, y1, color)


def main(out):
    faces = Canvas(SIZE * 48, SIZE, fill=WHITE)
    for h in range(24):
        for half in range(2):
            x0 = (2 * h + half) * SIZE
            night = h >= 12
            dial(faces, x0, NIGHT_FACE if night else DAY_FACE)
            angle = 2 * math.pi * ((h % 12) + 0.5 * half) / 12
            hand(faces, x0, angle, 2.6, NIGHT_HAND if night else BLACK)
    hands = Canvas(SIZE * 24, SIZE, fill=WHITE)
    hands.rect(12 * SIZE, 0, 24 * SIZE - 1, SIZE - 1, BLACK, fill=True)
    for s in range(24):
        x0 = s * SIZE
        hand(hands, x0, 2 * math.pi * (s % 12) / 12, 4, NIGHT_HAND if s >= 12 else BLACK)
    save_bmp(faces, os.path.join(out, "planner_clock_faces.bmp"))
    save_bmp(hands, os.path.join(out, "planner_clock_hands.bmp"))


if __name__ == "__main__":
    main(sys.argv[1])
