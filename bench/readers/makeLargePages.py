#!/usr/bin/env python3
"""Builds the large item pages of the reader benchmark from the small fixtures.

Each small page of tests/site/fixtures gets the bulk of a real item page around its
markers: style sheets and scripts in the head, navigation, gallery, item specifics and
description after the body opens, similar items, footer and tracking scripts before it
closes (about 300 KB in all). The filler never holds a text that one of the readers looks
for, so a large page reads exactly as its small page does; the benchmark checks that.

Run it again after changing a small page:  python3 bench/readers/makeLargePages.py
"""
import pathlib
import random

ROOT = pathlib.Path(__file__).resolve().parents[2]
SMALL = ROOT / "tests" / "site" / "fixtures"
LARGE = SMALL / "large"
PAGES = ["us-newer", "us-older", "de-newer", "de-older", "motors"]

# Texts that a reader searches for: the filler must not contain any of them.
MARKERS = [
    "price:", "winning bid:", "starting bid", "ended:", "itemsummary", "bidprice",
    "binprice", "mintobidprice", "endtime", "<title>", "| ebay", "sold for:", "current bid:",
    "(enter", "or more)", "buy it now", "winning bidders list", "user id kept private",
    "bidder:", "seller:", "quantity:", "history", "bids<", "u-fll iti-act-num", "bb_tlft",
    "erfolgreiches gebot:", "ebay motors:", "location:", "(item", "end time", "ebay.com/",
    "ebay.de/", "<span>", " p",
]

WORDS = (
    "vintage solid brass nautical marine compass gimbal wooden box antique collector "
    "original finish handmade heavy restored working condition shipping worldwide gift "
    "lamp copper kettle handle engraved mahogany walnut oak drawer leather strap chrome "
    "fastback coupe engine manual transmission interior exterior wheels tyres service "
    "records mileage colour classic mint rare limited edition boxed sealed genuine"
).split()

rng = random.Random(20170312)


def words(n):
    return " ".join(rng.choice(WORDS) for _ in range(n))


def style_block(size):
    rules = []
    while sum(map(len, rules)) < size:
        name = "-".join(rng.choice(WORDS) for _ in range(2))
        rules.append(
            f".vi-{name}{{margin:{rng.randint(0, 24)}px {rng.randint(0, 24)}px;"
            f"font-size:{rng.randint(11, 18)}px;color:#{rng.randint(0, 0xFFFFFF):06x};"
            f"line-height:{rng.randint(12, 30)}px;display:inline-block}}\n"
        )
    return "<style>\n" + "".join(rules) + "</style>\n"


def script_block(size):
    parts = []
    while sum(map(len, parts)) < size:
        key = rng.choice(WORDS) + str(rng.randint(0, 9999))
        parts.append(
            f'  "{key}":{{"label":"{words(5)}","count":{rng.randint(0, 500)},'
            f'"enabled":{rng.choice(["true", "false"])},"rank":{rng.random():.6f}}},\n'
        )
    return "<script>\nvar config = {\n" + "".join(parts) + '  "end":0\n};\n</script>\n'


def navigation(size):
    items = []
    while sum(map(len, items)) < size:
        slug = "-".join(rng.choice(WORDS) for _ in range(3))
        items.append(f'<li><a href="https://pages.example/b/{slug}/{rng.randint(100, 99999)}">{words(3)}</a></li>\n')
    return '<ul class="gh-categories">\n' + "".join(items) + "</ul>\n"


def gallery(count):
    out = ['<div class="vi-gallery">\n']
    for i in range(count):
        out.append(
            f'<img src="https://images.example/g/{rng.getrandbits(48):012x}/s-l{rng.choice([64, 300, 500, 1600])}.jpg" '
            f'alt="{words(4)}" data-index="{i}" width="64" height="64">\n'
        )
    out.append("</div>\n")
    return "".join(out)


def specifics(rows):
    out = ['<table class="itemAttr">\n']
    for _ in range(rows):
        out.append(f'<tr><td class="attrLabels">{words(2).title()}</td><td>{words(6)}</td></tr>\n')
    out.append("</table>\n")
    return "".join(out)


def description(size):
    paras = []
    while sum(map(len, paras)) < size:
        paras.append(f"<p>{words(rng.randint(30, 80)).capitalize()}.</p>\n")
    return '<div class="vi-desc">\n' + "".join(paras) + "</div>\n"


def similar_items(count):
    out = ['<div class="merch-carousel">\n']
    for _ in range(count):
        out.append(
            f'<div class="merch-card"><a href="https://listings.example/i/{rng.randint(10**11, 10**12 - 1)}">'
            f'<img src="https://images.example/m/{rng.getrandbits(40):010x}.jpg"></a>'
            f'<div class="merch-title">{words(7)}</div>'
            f'<div class="merch-amount">$ {rng.randint(1, 900)}.{rng.randint(0, 99):02d}</div></div>\n'
        )
    out.append("</div>\n")
    return "".join(out)


def footer(size):
    return '<footer class="glbfooter">\n' + navigation(size) + "</footer>\n"


def checked(text):
    low = text.lower()
    for marker in MARKERS:
        if marker in low:
            raise SystemExit(f"filler holds the marker {marker!r}")
    return text


def build(small):
    head = checked(style_block(45000) + script_block(45000))
    top = checked(navigation(25000) + gallery(120) + specifics(80) + description(60000))
    bottom = checked(similar_items(150) + footer(20000) + script_block(50000))
    page = small.replace("<head>\n", "<head>\n" + head, 1)
    page = page.replace("<body>\n", "<body>\n" + top, 1)
    return page.replace("</body>", bottom + "</body>", 1)


def main():
    LARGE.mkdir(exist_ok=True)
    for name in PAGES:
        small = (SMALL / f"{name}.html").read_text(encoding="utf-8")
        large = build(small)
        (LARGE / f"{name}.html").write_text(large, encoding="utf-8")
        print(f"{name}: {len(large)} characters")


if __name__ == "__main__":
    main()
