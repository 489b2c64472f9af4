#!/usr/bin/env python3
"""Writes the store's product pictures (assets/menu/store/*.svg): a dusk backdrop in the
product's colours, a pedestal glow and the product's subject as a filled silhouette, lit from
the upper left and shaded to the lower right, outlined dark so it reads at tile size.
Run it from anywhere: python3 tools/store_art/store_art.py."""
import os
import random

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "menu", "store")

# Fills the motifs use: "url(#body)" the subject in its accent, light to dark; "url(#metal)"
# gold-bronze; "url(#shade)" a shadow side; "url(#lit)" a highlight; "url(#deep)" a dark
# recess. Every shape is outlined in the backdrop's darkest colour unless it says otherwise.
MOTIFS = {
    # name: (sky top, sky bottom, accent, motif svg in a 716 x 352 frame)
    # A hooded frost widow in a cloak of rime, her staff crowned with a shard of ice.
    "frost_widow": ("#0d2233", "#061018", "#9fd6f0",
        '<path d="M358 58 C318 58 300 96 304 140 L262 312 H454 L412 140 C416 96 398 58 358 58 Z" fill="url(#body)"/>'
        '<path d="M358 58 C398 58 416 96 412 140 L454 312 H380 L372 150 C384 120 384 86 358 58 Z" fill="url(#shade)" stroke="none"/>'
        '<path d="M330 110 C330 88 386 88 386 110 C386 140 372 160 358 160 C344 160 330 140 330 110 Z" fill="url(#deep)"/>'
        '<circle cx="346" cy="118" r="4" fill="#dff6ff" stroke="none"/><circle cx="370" cy="118" r="4" fill="#dff6ff" stroke="none"/>'
        '<path d="M300 200 L330 190 L358 214 L386 190 L416 200" fill="none" stroke="#dff6ff" stroke-opacity="0.6"/>'
        '<path d="M446 92 V316" stroke-width="7"/>'
        '<path d="M446 24 L466 64 L446 104 L426 64 Z" fill="url(#lit)"/><path d="M446 24 L466 64 L446 104 Z" fill="url(#shade)" stroke="none"/>'
        '<path d="M240 120 l10 10 m0 -10 l-10 10 M500 180 l8 8 m0 -8 l-8 8" stroke="#dff6ff" fill="none"/>'),
    # A bear smith in a leather apron at his anvil, sparks flying off the hammer.
    "forge_bear": ("#2a160d", "#0e0805", "#e0a060",
        '<path d="M190 312 C196 240 226 206 286 200 H330 C390 206 418 240 424 312 Z" fill="url(#body)"/>'
        '<path d="M262 220 H354 L344 312 H272 Z" fill="#5a3418"/>'
        '<path d="M232 118 C232 80 258 62 290 66 C300 52 326 52 332 70 C362 78 380 104 378 134 C376 176 346 206 306 206 C262 206 232 170 232 118 Z" fill="url(#body)"/>'
        '<circle cx="254" cy="76" r="20" fill="url(#body)"/><circle cx="350" cy="76" r="20" fill="url(#body)"/>'
        '<circle cx="254" cy="76" r="9" fill="url(#deep)" stroke="none"/><circle cx="350" cy="76" r="9" fill="url(#deep)" stroke="none"/>'
        '<path d="M276 150 C276 132 336 132 336 150 C336 176 322 188 306 188 C290 188 276 176 276 150 Z" fill="#f0c890"/>'
        '<path d="M296 146 H316 L306 158 Z" fill="#1a0e08"/><circle cx="278" cy="118" r="5" fill="#1a0e08" stroke="none"/><circle cx="334" cy="118" r="5" fill="#1a0e08" stroke="none"/>'
        '<path d="M444 236 H560 L540 262 H464 Z" fill="url(#metal)"/><path d="M480 262 H526 L536 312 H470 Z" fill="url(#shade)"/>'
        '<path d="M414 160 L470 222" stroke-width="9"/><path d="M448 212 L480 180 L500 200 L468 232 Z" fill="url(#metal)"/>'
        '<path d="M500 214 L532 178 M508 226 L556 210 M494 206 L500 168" stroke="#ffd27a" fill="none"/>'),
    # A storm guard's crested helm over a breastplate of sky bronze, a bolt between the plates.
    "storm_guard": ("#141a33", "#070912", "#b7c6ff",
        '<path d="M228 312 C232 246 270 220 358 214 C446 220 484 246 488 312 Z" fill="url(#body)"/>'
        '<path d="M358 214 C446 220 484 246 488 312 H358 Z" fill="url(#shade)" stroke="none"/>'
        '<path d="M300 120 C300 70 326 48 358 48 C390 48 416 70 416 120 V176 L390 206 H326 L300 176 Z" fill="url(#metal)"/>'
        '<path d="M358 48 C390 48 416 70 416 120 V176 L390 206 H358 Z" fill="url(#shade)" stroke="none"/>'
        '<path d="M320 128 H396 L386 146 H330 Z M352 146 H364 V196 H352 Z" fill="url(#deep)"/>'
        '<path d="M358 48 C340 30 330 20 300 22 C330 26 344 40 350 50" fill="url(#body)"/>'
        '<path d="M372 226 L340 270 H362 L346 310 L390 256 H366 L384 226 Z" fill="#f4f6ff" stroke="#f4f6ff" stroke-width="1"/>'
        '<path d="M250 250 L228 230 M470 250 L492 230" stroke="#f4f6ff" stroke-opacity="0.6" fill="none"/>'),
    # A bronze-bound chest with its lid open on a ribbon, the arena's starter gifts inside.
    "starter_bundle": ("#1d1a12", "#0a0906", "#e2c98e",
        '<path d="M244 172 L358 208 V314 L244 278 Z" fill="url(#body)"/>'
        '<path d="M358 208 L472 172 V278 L358 314 Z" fill="url(#shade)"/>'
        '<path d="M244 172 L358 136 L472 172 L358 208 Z" fill="url(#deep)"/>'
        '<path d="M244 172 L272 94 L386 58 L358 136 Z" fill="url(#body)"/>'
        '<path d="M292 190 L292 296 M412 190 V296" stroke="url(#metal)" stroke-width="12"/>'
        '<path d="M300 122 L324 80" stroke="url(#metal)" stroke-width="12"/>'
        '<path d="M358 150 C330 110 296 126 322 150 C296 170 330 176 358 160 C386 176 420 170 394 150 C420 126 386 110 358 150 Z" fill="url(#metal)"/>'
        '<circle cx="358" cy="150" r="9" fill="url(#lit)"/>'),
    # Three banners of the old guard raised before the walls of Varnholt.
    "heritage_bundle": ("#241a10", "#0b0805", "#d8b47a",
        '<path d="M140 314 V196 H176 V176 H200 V196 H516 V176 H540 V196 H576 V314 Z" fill="url(#deep)"/>'
        '<path d="M232 314 V60 M358 314 V36 M484 314 V60" stroke-width="7" stroke="url(#metal)"/>'
        '<path d="M236 66 H300 V178 L268 160 L236 178 Z" fill="#8a2a20"/>'
        '<path d="M362 42 H440 V190 L401 168 L362 190 Z" fill="url(#body)"/>'
        '<path d="M488 66 H552 V178 L520 160 L488 178 Z" fill="#2a4a6a"/>'
        '<path d="M268 96 L282 118 L268 140 L254 118 Z M401 80 L420 110 L401 140 L382 110 Z M520 96 L534 118 L520 140 L506 118 Z" fill="url(#metal)"/>'
        '<circle cx="232" cy="58" r="7" fill="url(#metal)"/><circle cx="358" cy="34" r="8" fill="url(#metal)"/><circle cx="484" cy="58" r="7" fill="url(#metal)"/>'),
    # A ribbon of smouldering embers trailing behind a running hero.
    "ash_trail": ("#2a1410", "#0d0706", "#f0946a",
        '<path d="M96 270 C220 200 300 250 380 220 C470 186 530 120 600 96 C560 150 500 220 400 250 C300 282 220 240 110 292 Z" fill="url(#body)"/>'
        '<path d="M140 282 C240 240 310 270 400 246 C480 222 540 170 590 118 C540 190 470 240 390 264 C300 290 230 262 150 296 Z" fill="url(#shade)" stroke="none"/>'
        '<circle cx="604" cy="96" r="22" fill="#ffd9a0"/><circle cx="604" cy="96" r="11" fill="#fff4dc" stroke="none"/>'
        '<circle cx="540" cy="170" r="6" fill="#ffc07a" stroke="none"/><circle cx="470" cy="150" r="5" fill="#ffc07a" stroke="none"/>'
        '<circle cx="420" cy="200" r="4" fill="#ffc07a" stroke="none"/><circle cx="300" cy="210" r="4" fill="#ffc07a" stroke="none"/>'
        '<circle cx="230" cy="250" r="3" fill="#ffc07a" stroke="none"/><circle cx="560" cy="130" r="3" fill="#fff0c0" stroke="none"/>'),
    # The green curtain of the northern sky over dark peaks.
    "aurora": ("#0a1e22", "#040b0d", "#8fe0c0",
        '<path d="M60 190 C180 60 320 150 400 110 C480 70 560 40 660 70 V140 C560 110 480 150 400 180 C300 220 180 140 60 260 Z" fill="url(#body)" stroke="none"/>'
        '<path d="M120 200 C220 120 320 190 420 150 C500 120 580 110 650 130 V170 C570 150 500 170 420 200 C320 236 220 170 120 240 Z" fill="#c8ffe8" fill-opacity="0.35" stroke="none"/>'
        '<path d="M40 320 L150 220 L210 262 L300 180 L380 250 L440 214 L540 290 L610 236 L680 320 Z" fill="url(#deep)"/>'
        '<path d="M300 180 L320 198 L300 206 L284 196 Z M150 220 L166 234 L146 240 Z" fill="#e8fff4" stroke="none"/>'),
    # A champion bowing to the fallen rival, his sword planted point-down beside him.
    "bow": ("#1c1828", "#09080e", "#c8bce8",
        '<path d="M292 312 L306 222 L330 222 L326 312 Z M340 312 L350 222 L374 222 L370 312 Z" fill="url(#shade)"/>'
        '<path d="M300 230 C296 200 312 180 340 170 L410 136 C424 130 434 144 424 156 L372 210 C360 224 340 234 300 230 Z" fill="url(#body)"/>'
        '<circle cx="432" cy="168" r="22" fill="url(#body)"/>'
        '<path d="M340 170 C320 140 300 130 270 140 C250 190 262 250 250 300 C290 280 300 250 300 230 Z" fill="#6a2a3a"/>'
        '<path d="M372 200 L350 238 L372 244" fill="none" stroke-width="9"/>'
        '<path d="M470 120 V300 L462 316 L478 316 L470 300" fill="url(#metal)" stroke-width="2"/>'
        '<path d="M450 124 H490 M470 96 V124" stroke="url(#metal)" stroke-width="9"/>'
        '<path d="M220 316 H520" stroke-opacity="0.6"/>'),
    # A ruined fort on its island, signal fires burning in the loopholes.
    "fort_arena": ("#1a2226", "#090d0f", "#b8cad2",
        '<path d="M80 316 C160 284 560 284 640 316 Z" fill="url(#deep)"/>'
        '<path d="M160 300 V150 H190 V128 H214 V150 H246 V128 H270 V150 H300 V220 L330 210 L360 232 L400 206 V300 Z" fill="url(#body)"/>'
        '<path d="M400 300 V170 H430 V146 H450 V170 H480 V140 L520 100 L560 140 V300 Z" fill="url(#body)"/>'
        '<path d="M480 140 L520 100 L560 140 V300 H520 Z" fill="url(#shade)" stroke="none"/>'
        '<path d="M300 300 C300 250 400 250 400 300 Z" fill="url(#deep)"/>'
        '<path d="M212 190 H226 V214 H212 Z M508 170 H522 V196 H508 Z M440 210 H452 V230 H440 Z" fill="#ffc46a" stroke="none"/>'
        '<circle cx="219" cy="198" r="16" fill="#ffc46a" fill-opacity="0.25" stroke="none"/><circle cx="515" cy="180" r="16" fill="#ffc46a" fill-opacity="0.25" stroke="none"/>'),
    # A forged bronze frame under a crown of copper laurels.
    "bronze_frame": ("#23170e", "#0b0704", "#d6a66a",
        '<rect x="264" y="70" width="188" height="236" rx="14" fill="url(#metal)"/>'
        '<rect x="290" y="96" width="136" height="184" rx="8" fill="url(#deep)"/>'
        '<path d="M358 130 C340 130 330 144 330 160 C330 178 342 190 358 190 C374 190 386 178 386 160 C386 144 376 130 358 130 Z M308 280 C308 226 330 204 358 204 C386 204 408 226 408 280 Z" fill="url(#shade)"/>'
        '<path d="M300 70 C290 40 310 24 330 40 C336 20 358 14 358 14 C358 14 380 20 386 40 C406 24 426 40 416 70 Z" fill="url(#metal)"/>'
        '<circle cx="264" cy="70" r="10" fill="url(#metal)"/><circle cx="452" cy="70" r="10" fill="url(#metal)"/>'
        '<circle cx="264" cy="306" r="10" fill="url(#metal)"/><circle cx="452" cy="306" r="10" fill="url(#metal)"/>'),
    # The stern face of a gate warden in a helm with cheek guards.
    "gate_portrait": ("#151b20", "#07090b", "#a9bcc6",
        '<path d="M254 314 C260 262 300 240 358 236 C416 240 456 262 462 314 Z" fill="#5a2a22"/>'
        '<path d="M296 130 C296 72 322 48 358 48 C394 48 420 72 420 130 V214 L392 250 H324 L296 214 Z" fill="url(#body)"/>'
        '<path d="M358 48 C394 48 420 72 420 130 V214 L392 250 H358 Z" fill="url(#shade)" stroke="none"/>'
        '<path d="M328 150 H388 V238 H328 Z" fill="#c89a78"/>'
        '<path d="M336 172 H352 M364 172 H380" stroke="#1a1210" stroke-width="5"/><path d="M346 214 H370" stroke="#1a1210"/>'
        '<path d="M296 146 H420 V160 H296 Z M352 48 H364 V200 H352 Z" fill="url(#metal)"/>'),
    # Five refresh coins stacked, the top one showing its diamond.
    "coins": ("#0f2226", "#060e10", "#a8d5d5",
        '<path d="M250 300 V270 A70 22 0 0 1 390 270 V300 A70 22 0 0 1 250 300 Z" fill="url(#shade)"/>'
        '<path d="M250 270 V240 A70 22 0 0 1 390 240 V270 A70 22 0 0 1 250 270 Z" fill="url(#body)"/>'
        '<path d="M250 240 V210 A70 22 0 0 1 390 210 V240 A70 22 0 0 1 250 240 Z" fill="url(#shade)"/>'
        '<ellipse cx="320" cy="210" rx="70" ry="22" fill="url(#lit)"/>'
        '<circle cx="446" cy="168" r="76" fill="url(#body)"/><circle cx="446" cy="168" r="58" fill="url(#shade)"/>'
        '<path d="M446 126 L474 168 L446 210 L418 168 Z" fill="url(#lit)"/><path d="M446 126 L474 168 L446 210 Z" fill="url(#body)" stroke="none"/>'),
}

TEMPLATE = """<svg xmlns="http://www.w3.org/2000/svg" width="716" height="352" viewBox="0 0 716 352">
<defs>
<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>
<radialGradient id="glow" cx="0.5" cy="0.62" r="0.55"><stop offset="0" stop-color="{accent}" stop-opacity="0.34"/><stop offset="1" stop-color="{accent}" stop-opacity="0"/></radialGradient>
<linearGradient id="body" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="{light}"/><stop offset="0.55" stop-color="{accent}"/><stop offset="1" stop-color="{dark}"/></linearGradient>
<linearGradient id="metal" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#ffe2a0"/><stop offset="0.5" stop-color="#c88a3a"/><stop offset="1" stop-color="#6a3e18"/></linearGradient>
<linearGradient id="shade" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#000000" stop-opacity="0.15"/><stop offset="1" stop-color="#000000" stop-opacity="0.45"/></linearGradient>
<linearGradient id="lit" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#ffffff" stop-opacity="0.95"/><stop offset="1" stop-color="{accent}" stop-opacity="0.9"/></linearGradient>
<linearGradient id="deep" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{dark}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>
</defs>
<rect width="716" height="352" fill="url(#sky)"/>
<rect width="716" height="352" fill="url(#glow)"/>
{stars}
<ellipse cx="358" cy="314" rx="250" ry="22" fill="#000000" opacity="0.45"/>
<g stroke="{bottom}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round">{motif}</g>
</svg>
"""


def mix(hex_a, hex_b, t):
    a = [int(hex_a[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(hex_b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(a, b))


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (top, bottom, accent, motif) in MOTIFS.items():
        rng = random.Random(name)
        stars = "".join(
            f'<circle cx="{rng.uniform(0, 716):.1f}" cy="{rng.uniform(0, 200):.1f}" r="{rng.uniform(0.6, 1.6):.1f}" '
            f'fill="#ffffff" opacity="{rng.uniform(0.15, 0.5):.2f}"/>' for _ in range(40))
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(TEMPLATE.format(top=top, bottom=bottom, accent=accent, motif=motif, stars=stars,
                                    light=mix(accent, "#ffffff", 0.45),
                                    dark=mix(accent, "#000000", 0.6)))


if __name__ == "__main__":
    main()
