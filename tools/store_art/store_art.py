#!/usr/bin/env python3
"""Writes the store's product pictures (assets/menu/store/*.svg): a dusk backdrop in the
product's colours, a pedestal glow and the product's motif drawn in line and tint."""
import os
import random

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "menu", "store")

MOTIFS = {
    # name: (sky top, sky bottom, accent, motif svg in a 716 x 352 frame)
    "frost_widow": ("#0d2233", "#061018", "#9fd6f0",
        '<path d="M358 64 L398 150 L380 290 H336 L318 150 Z" fill="url(#tint)"/>'
        '<path d="M318 150 H398 M358 64 L340 150 L358 290 L376 150 Z"/>'
        '<path d="M420 70 V300 M405 90 L435 90 M410 80 L430 100 M430 80 L410 100"/>'
        '<path d="M250 120 L262 132 M250 132 L262 120 M470 200 L480 210 M470 210 L480 200"/>'),
    "forge_bear": ("#2a160d", "#0e0805", "#e0a060",
        '<circle cx="330" cy="150" r="62" fill="url(#tint)"/><circle cx="282" cy="100" r="20"/><circle cx="378" cy="100" r="20"/>'
        '<path d="M300 160 Q330 190 360 160 M310 140 h6 M344 140 h6"/>'
        '<path d="M420 240 H520 L505 268 H435 Z M455 268 V300 M440 300 H500" fill="url(#tint)"/>'
        '<path d="M470 230 L490 196 M480 226 L500 206 M460 226 L452 200"/>'),
    "storm_guard": ("#141a33", "#070912", "#b7c6ff",
        '<path d="M300 110 H416 V190 Q416 260 358 300 Q300 260 300 190 Z" fill="url(#tint)"/>'
        '<path d="M300 150 L358 176 L416 150 M358 176 V300"/>'
        '<path d="M372 40 L330 120 H362 L344 190 L400 100 H366 Z" fill="url(#tint)"/>'),
    "starter_bundle": ("#1d1a12", "#0a0906", "#e2c98e",
        '<path d="M260 150 L358 114 L456 150 L358 186 Z M270 170 L358 204 V300 L270 266 Z M358 204 L446 170 V266 L358 300 Z" fill="url(#tint)"/>'
        '<path d="M309 132 L407 168 V200 M407 132 L309 168 V196 M358 114 C318 64 292 104 358 114 C424 104 398 64 358 114"/>'),
    "heritage_bundle": ("#241a10", "#0b0805", "#d8b47a",
        '<path d="M200 300 V150 L250 110 L300 150 V300 M300 300 V130 L358 84 L416 130 V300 M416 300 V150 L466 110 L516 150 V300" fill="url(#tint)"/>'
        '<path d="M180 300 H536 M340 300 V240 A18 18 0 0 1 376 240 V300 M236 300 V256 A14 14 0 0 1 264 256 V300 M452 300 V256 A14 14 0 0 1 480 256 V300"/>'),
    "ash_trail": ("#2a1410", "#0d0706", "#f0946a",
        '<path d="M120 260 Q260 150 360 200 Q470 255 600 110" stroke-width="6" fill="none"/>'
        '<path d="M140 280 Q270 190 362 226 Q470 270 610 140" stroke-width="2" fill="none" opacity="0.6"/>'
        '<circle cx="600" cy="110" r="12" fill="url(#tint)"/><circle cx="520" cy="190" r="5"/><circle cx="450" cy="236" r="4"/>'
        '<circle cx="300" cy="186" r="4"/><circle cx="220" cy="216" r="3"/>'),
    "aurora": ("#0a1e22", "#040b0d", "#8fe0c0",
        '<path d="M80 170 Q200 60 330 140 Q460 220 640 90 V150 Q470 270 330 200 Q200 130 80 230 Z" fill="url(#tint)"/>'
        '<path d="M80 300 L200 240 L290 280 L380 220 L500 290 L640 250"/>'
        '<circle cx="560" cy="60" r="2"/><circle cx="150" cy="70" r="2"/><circle cx="420" cy="50" r="2"/>'),
    "bow": ("#1c1828", "#09080e", "#c8bce8",
        '<circle cx="358" cy="96" r="26" fill="url(#tint)"/>'
        '<path d="M358 124 Q340 170 310 196 M358 124 Q380 170 420 178 L470 210 M340 170 Q330 240 300 300 M350 176 Q370 240 400 300"/>'
        '<path d="M240 300 H480"/>'),
    "fort_arena": ("#1a2226", "#090d0f", "#b8cad2",
        '<path d="M150 300 V170 H190 V150 H210 V170 H250 V150 H270 V170 H300 V300 Z M420 300 V190 H450 V170 H470 V190 H500 V160 L530 130 L560 160 V300 Z" fill="url(#tint)"/>'
        '<path d="M100 300 H620 M300 300 Q360 230 420 300 M212 210 h14 M490 220 h12"/>'
        '<circle cx="219" cy="212" r="4" fill="#ffc46a" stroke="none"/><circle cx="496" cy="222" r="4" fill="#ffc46a" stroke="none"/>'),
    "bronze_frame": ("#23170e", "#0b0704", "#d6a66a",
        '<rect x="278" y="66" width="160" height="220" rx="10" fill="url(#tint)"/>'
        '<rect x="296" y="84" width="124" height="184" rx="6"/>'
        '<path d="M300 60 L358 30 L416 60 M330 50 L358 20 L386 50"/>'
        '<circle cx="358" cy="150" r="24"/><path d="M318 250 Q318 196 358 196 Q398 196 398 250"/>'),
    "gate_portrait": ("#151b20", "#07090b", "#a9bcc6",
        '<path d="M298 120 Q298 64 358 64 Q418 64 418 120 V200 L390 240 H326 L298 200 Z" fill="url(#tint)"/>'
        '<path d="M298 150 H418 M358 64 V150 M326 240 V290 M390 240 V290 M330 176 h16 M370 176 h16"/>'),
    "coins": ("#0f2226", "#060e10", "#a8d5d5",
        '<circle cx="300" cy="190" r="56" fill="url(#tint)"/><circle cx="410" cy="160" r="56" fill="url(#tint)"/>'
        '<path d="M300 164 L318 190 L300 216 L282 190 Z M410 134 L428 160 L410 186 L392 160 Z"/>'
        '<path d="M220 120 A110 110 0 0 1 420 70 M426 50 V72 H404"/>'),
}

TEMPLATE = """<svg xmlns="http://www.w3.org/2000/svg" width="716" height="352" viewBox="0 0 716 352">
<defs>
<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>
<radialGradient id="glow" cx="0.5" cy="0.62" r="0.55"><stop offset="0" stop-color="{accent}" stop-opacity="0.30"/><stop offset="1" stop-color="{accent}" stop-opacity="0"/></radialGradient>
<linearGradient id="tint" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="{accent}" stop-opacity="0.28"/><stop offset="1" stop-color="{accent}" stop-opacity="0.06"/></linearGradient>
</defs>
<rect width="716" height="352" fill="url(#sky)"/>
<rect width="716" height="352" fill="url(#glow)"/>
{stars}
<ellipse cx="358" cy="312" rx="230" ry="20" fill="{accent}" opacity="0.10"/>
<g fill="none" stroke="{accent}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round">{motif}</g>
</svg>
"""


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (top, bottom, accent, motif) in MOTIFS.items():
        rng = random.Random(name)
        stars = "".join(
            f'<circle cx="{rng.uniform(0, 716):.1f}" cy="{rng.uniform(0, 200):.1f}" r="{rng.uniform(0.6, 1.6):.1f}" '
            f'fill="#ffffff" opacity="{rng.uniform(0.15, 0.5):.2f}"/>' for _ in range(40))
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(TEMPLATE.format(top=top, bottom=bottom, accent=accent, motif=motif, stars=stars))


if __name__ == "__main__":
    main()
