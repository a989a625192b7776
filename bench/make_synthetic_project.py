#!/usr/bin/env python3
"""Writes a large synthetic multi-language project for repeatable scan measurements.

usage: make_synthetic_project.py OUT_DIR [--megabytes 40] [--seed 1]
The same arguments always give the same tree.
"""
import argparse
import os
import random

WORDS = ("save open close file project settings user account error warning message cancel "
         "delete export import language translate search filter results loading please wait "
         "connection failed retry network profile password email update version help about").split()
PERSIAN = ["ذخیره فایل", "باز کردن پروژه", "تنظیمات کاربر", "خطا در اتصال", "لطفا صبر کنید"]


def sentence(rng):
    words = rng.sample(WORDS, rng.randint(2, 6))
    text = " ".join(words).capitalize()
    return text if rng.random() > 0.1 else rng.choice(PERSIAN)


def ident(rng):
    return "_".join(rng.sample(WORDS, 2))


def py_line(rng):
    return rng.choice([
        f'{ident(rng)} = "{sentence(rng)}"',
        f"label = Label(text='{sentence(rng)}')",
        f'print(f"{sentence(rng)} {{count}}")',
        f"    return {ident(rng)}({rng.randint(0, 999)}, {ident(rng)})",
        f"import {ident(rng)}",
        f'"""{sentence(rng)}"""',
    ])


def js_line(rng):
    return rng.choice([
        f"const {ident(rng)} = '{sentence(rng)}';",
        f'alert("{sentence(rng)}");',
        f"el.textContent = `{sentence(rng)}`;",
        f"import {{ {ident(rng)} }} from './{ident(rng)}';",
        f"  return <button title=\"{sentence(rng)}\">{sentence(rng)}</button>;",
        f"if ({ident(rng)} > {rng.randint(0, 99)}) {{ {ident(rng)}(); }}",
    ])


def c_like_line(rng):
    return rng.choice([
        f'String {ident(rng)} = "{sentence(rng)}";',
        f'label.setText("{sentence(rng)}");',
        f"int {ident(rng)} = {rng.randint(0, 9999)};",
        f'throw new Error("{sentence(rng)}");',
        f"// {sentence(rng)}",
    ])


def markup_line(rng):
    return rng.choice([
        f"<p class=\"{ident(rng)}\">{sentence(rng)}</p>",
        f"<button aria-label=\"{sentence(rng)}\">{sentence(rng)}</button>",
        f"<input placeholder=\"{sentence(rng)}\" />",
        f"<div id=\"{ident(rng)}\"></div>",
    ])


def data_line(rng, kind):
    key, text = ident(rng), sentence(rng)
    if kind == "json":
        return f'  "{key}": "{text}",'
    if kind == "yaml":
        return f"{key}: \"{text}\""
    return f'msgid "{text}"\nmsgstr ""\n'


KINDS = [
    (".py", py_line, 5), (".js", js_line, 3), (".ts", js_line, 2), (".tsx", js_line, 2),
    (".jsx", js_line, 1), (".java", c_like_line, 2), (".kt", c_like_line, 1),
    (".swift", c_like_line, 1), (".go", c_like_line, 1), (".rs", c_like_line, 1),
    (".cs", c_like_line, 1), (".cpp", c_like_line, 1), (".dart", c_like_line, 1),
    (".php", c_like_line, 1), (".rb", py_line, 1), (".html", markup_line, 2),
    (".vue", markup_line, 1), (".json", lambda r: data_line(r, "json"), 1),
    (".yaml", lambda r: data_line(r, "yaml"), 1), (".po", lambda r: data_line(r, "po"), 1),
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--megabytes", type=float, default=40)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()

    rng = random.Random(args.seed)
    weights = [w for _, _, w in KINDS]
    target = int(args.megabytes * 1024 * 1024)
    written = 0
    index = 0
    while written < target:
        suffix, make_line, _ = rng.choices(KINDS, weights)[0]
        folder = os.path.join(args.out, f"pkg{index % 40}", f"mod{index % 7}")
        os.makedirs(folder, exist_ok=True)
        lines = [make_line(rng) for _ in range(rng.randint(200, 900))]
        body = "\n".join(lines) + "\n"
        with open(os.path.join(folder, f"file{index}{suffix}"), "w", encoding="utf-8") as f:
            f.write(body)
        written += len(body.encode("utf-8"))
        index += 1
    print(f"{index} files, {written} bytes in {args.out}")


if __name__ == "__main__":
    main()
