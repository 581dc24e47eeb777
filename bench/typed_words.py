# SPDX-License-Identifier: GPL-3.0-or-later
"""The text the typing benchmarks send: 2,000 keysyms of words of 3 to 9 letters, a space
after each, always the same (a fixed seed), so that every run and every editor types the
same keys."""
import random


def typed_words(count=2000):
    """Returns (keys, words): the keysyms to send, and the words as bytes in their order."""
    rng = random.Random(7)
    keys, words = [], []
    while len(keys) < count:
        w = "".join(rng.choice("abcdefghijklmnopqrstuvwxyz") for _ in range(rng.randint(3, 9)))
        w = w[: count - 1 - len(keys)]
        keys += list(w) + ["space"]
        if w:
            words.append(w.encode())
    return keys, words
