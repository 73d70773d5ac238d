#!/usr/bin/env python3
"""Prints the expected rows of test_word_memory.cpp.

The formulas below are py-fsrs 6.3.1's Scheduler (fsrs/scheduler.py),
transcribed line for line with the settings the program uses: the default
parameters, desired retention 0.9, maximum interval 36500, no fuzz and no
learning or relearning steps, so that a card goes from its first answer
straight to the Review state. Times are datetimes in UTC as there, and
elapsed days are timedelta.days. Run it and paste its output into the test's
table when a history is added.
"""
import math
from datetime import datetime, timedelta, timezone

W = (0.212, 1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001, 1.8722, 0.1666, 0.796,
     1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542)
DECAY = -W[20]
FACTOR = 0.9 ** (1 / DECAY) - 1
AGAIN, HARD, GOOD, EASY = 1, 2, 3, 4


def clamp_d(d):
    return min(max(d, 1.0), 10.0)


def clamp_s(s):
    return max(s, 0.001)


def initial_difficulty(rating, clamp):
    d = W[4] - (math.e ** (W[5] * (rating - 1))) + 1
    return clamp_d(d) if clamp else d


def next_interval(s):
    ivl = (s / FACTOR) * ((0.9 ** (1 / DECAY)) - 1)
    return min(max(round(ivl), 1), 36500)


def short_term_stability(s, rating):
    inc = (math.e ** (W[17] * (rating - 3 + W[18]))) * (s ** -W[19])
    if rating in (GOOD, EASY):
        inc = max(inc, 1.0)
    return clamp_s(s * inc)


def next_difficulty(d, rating):
    arg_1 = initial_difficulty(EASY, clamp=False)
    delta = -(W[6] * (rating - 3))
    arg_2 = d + (10.0 - d) * delta / 9.0
    return clamp_d(W[7] * arg_1 + (1 - W[7]) * arg_2)


def retrievability(card, now):
    if card["last_review"] is None:
        return 0
    elapsed = max(0, (now - card["last_review"]).days)
    return (1 + FACTOR * elapsed / card["s"]) ** DECAY


def next_stability(d, s, r, rating):
    if rating == AGAIN:
        long_term = W[11] * (d ** -W[12]) * (((s + 1) ** W[13]) - 1) * (math.e ** ((1 - r) * W[14]))
        short_term = s / (math.e ** (W[17] * W[18]))
        ns = min(long_term, short_term)
    else:
        hard = W[15] if rating == HARD else 1
        easy = W[16] if rating == EASY else 1
        ns = s * (1 + (math.e ** W[8]) * (11 - d) * (s ** -W[9])
                  * ((math.e ** ((1 - r) * W[10])) - 1) * hard * easy)
    return clamp_s(ns)


def review(card, rating, when):
    days = (when - card["last_review"]).days if card["last_review"] else None
    if card["s"] is None:  # Learning, first answer; no steps: straight to Review
        card["s"] = clamp_s(W[rating - 1])
        card["d"] = initial_difficulty(rating, clamp=True)
    elif days is not None and days < 1:
        card["s"] = short_term_stability(card["s"], rating)
        card["d"] = next_difficulty(card["d"], rating)
    else:
        card["s"] = next_stability(card["d"], card["s"], retrievability(card, when), rating)
        card["d"] = next_difficulty(card["d"], rating)
    card["due"] = when + timedelta(days=next_interval(card["s"]))
    card["last_review"] = when


START = datetime(2026, 3, 2, 8, 0, tzinfo=timezone.utc)
HOUR = 3600 * 1000
DAY = 24 * HOUR

# name, then (hours after START, rating) per answer
HISTORIES = [
    ("first right", [(0, GOOD)]),
    ("first wrong", [(0, AGAIN)]),
    ("three rights days apart", [(0, GOOD), (3 * 24, GOOD), (13 * 24, GOOD)]),
    ("a lapse after long success",
     [(0, GOOD), (2 * 24, GOOD), (10 * 24, GOOD), (40 * 24, GOOD), (160 * 24, AGAIN)]),
    ("two answers on the same day", [(0, GOOD), (5, AGAIN)]),
    ("just under a day counts as the same day", [(0, AGAIN), (23, GOOD), (47, GOOD)]),
    ("wrong, then right again and again", [(0, AGAIN), (24, AGAIN), (48, GOOD), (120, GOOD)]),
    ("a year away", [(0, GOOD), (24, GOOD), (400 * 24, GOOD)]),
]


def ms(when):
    return round(when.timestamp() * 1000)


def main():
    print(f"// START = {ms(START)}")
    for name, answers in HISTORIES:
        card = {"s": None, "d": None, "due": None, "last_review": None}
        for hours, rating in answers:
            review(card, rating, START + timedelta(hours=hours))
        recall_later = retrievability(card, card["last_review"] + timedelta(days=7))
        hours = ", ".join(f"{{{h}, {r}}}" for h, r in answers)
        print(f'    {{"{name}", {{{hours}}}, {card["s"]!r}, {card["d"]!r}, '
              f'{ms(card["due"]) - ms(START)}, {recall_later!r}}},')


if __name__ == "__main__":
    main()
