#!/usr/bin/env python3
"""Writes catalog.json, the fake backend's fictional song catalogue.

Run by hand when the catalogue should change (the build only reads the
committed catalog.json): python3 make_catalog.py > catalog.json
Every artist, title and id is made up; the links use the services' real hosts.
"""
import json
import random
import string
import uuid

rng = random.Random(20250301)

TAGS = [("country", "Country"), ("disco", "Disco"), ("electronic", "Electronic"), ("folk", "Folk"),
        ("hip-hop", "Hip-Hop"), ("jazz", "Jazz"), ("metal", "Metal"), ("pop", "Pop"), ("punk", "Punk"),
        ("reggae", "Reggae"), ("rock", "Rock"), ("soul", "Soul"), ("summer hits", "Summer Hits")]
FIRST = ["Mara", "Jonah", "Elsie", "Rufus", "Tilda", "Oskar", "Nina", "Lazlo", "Greta", "Milo", "Ines", "Caspar",
         "Della", "Fenna", "Hugo", "Ivy", "Koa", "Lumi", "Ottilie", "Pim"]
LAST = ["Quell", "Brightwater", "Fenwick", "Marlow", "Okafor", "Lindqvist", "Ashgrove", "Calloway", "Dunmore",
        "Everly", "Holloway", "Vance", "Winslow", "Sorel", "Tamsin", "Rook"]
BAND_ADJ = ["Velvet", "Paper", "Silver", "Midnight", "Neon", "Hollow", "Golden", "Electric", "Quiet", "Crimson",
            "Wandering", "Northern"]
BAND_NOUN = ["Lanterns", "Orchards", "Satellites", "Foxes", "Harbours", "Engines", "Comets", "Pilots", "Gardens",
             "Tides", "Owls", "Radios"]
TITLE_A = ["Dancing", "Falling", "Burning", "Waiting", "Running", "Dreaming", "Shining", "Drifting", "Calling",
           "Singing", "Fading", "Racing"]
TITLE_B = ["Moon", "Rain", "Highway", "Heart", "Summer", "City", "River", "Telephone", "Window", "Starlight",
           "Saturday", "Ocean", "Letter", "Garden", "Island", "Mirror"]
SERVICES = ["spotify", "youtube", "youtube_music", "apple_music", "deezer"]
REGIONS = ["us", "de", "gb", "nl"]


def token(alphabet, n):
    return "".join(rng.choice(alphabet) for _ in range(n))


def artist():
    if rng.random() < 0.45:
        return f"The {rng.choice(BAND_ADJ)} {rng.choice(BAND_NOUN)}"
    return f"{rng.choice(FIRST)} {rng.choice(LAST)}"


def slug(text):
    return "".join(c if c.isalnum() else "-" for c in text.lower()).strip("-")


def direct_link(service, title):
    if service == "spotify":
        track = token(string.ascii_letters + string.digits, 22)
        return f"https://open.spotify.com/track/{track}", track
    if service in ("youtube", "youtube_music"):
        video = token(string.ascii_letters + string.digits + "-_", 11)
        host = "www.youtube.com" if service == "youtube" else "music.youtube.com"
        return f"https://{host}/watch?v={video}", video
    if service == "apple_music":
        album, song = token(string.digits, 10), token(string.digits, 10)
        return f"https://music.apple.com/{rng.choice(REGIONS)}/album/{slug(title)}/{album}?i={song}", song
    track = token(string.digits, 9)
    return f"https://www.deezer.com/track/{track}", track


def fallback_link(service, who, title):
    query = f"{who} {title}".replace(" ", "%20")
    hosts = {"spotify": "https://open.spotify.com/search/", "youtube": "https://www.youtube.com/results?search_query=",
             "youtube_music": "https://music.youtube.com/search?q=", "apple_music": "https://music.apple.com/us/search?term=",
             "deezer": "https://www.deezer.com/search/"}
    return hosts[service] + query


def links(who, title):
    result = []
    for service in SERVICES:
        roll = rng.random()
        if roll < 0.08:
            continue
        if roll < 0.16:
            result.append({"serviceKey": service, "url": fallback_link(service, who, title), "trackId": None,
                           "isFallback": True})
            continue
        url, track = direct_link(service, title)
        result.append({"serviceKey": service, "url": url, "trackId": track, "isFallback": False})
    return result


def preview():
    roll = rng.random()
    if roll < 0.15:
        return None
    if roll < 0.6:
        return {"url": f"https://cdns-preview-{rng.randint(1, 9)}.dzcdn.net/stream/c-{token('0123456789abcdef', 32)}-3.mp3",
                "source": "deezer"}
    return {"url": "https://audio-ssl.itunes.apple.com/itunes-assets/AudioPreview126/v4/"
                   f"{token('0123456789abcdef', 2)}/{token('0123456789abcdef', 2)}/mzaf_{token(string.digits, 19)}.plus.aac.p.m4a",
            "source": "apple_music"}


def card(number):
    region = REGIONS[number % len(REGIONS)]
    if number % 10 == 3:
        return f"https://cards.cantivale.app/{region}/party/{number}"
    if number % 10 == 7:
        return f"https://{region}.cards.cantivale.app/{number}"
    return f"https://cards.cantivale.app/{region}/{number}"


def songs(count):
    result = []
    for number in range(1, count + 1):
        who = artist()
        title = f"{rng.choice(TITLE_A)} {rng.choice(TITLE_B)}"
        year = None if number % 19 == 0 else 1950 + (number * 7 + rng.randint(0, 6)) % 75
        outcome = {50: "Declined", 51: "Corrected", 52: "UnderReview"}.get(number)
        result.append({
            "id": str(uuid.UUID(int=rng.getrandbits(128), version=4)),
            "artist": who,
            "title": title,
            "year": year,
            "extra": None,
            "tags": sorted(rng.sample([key for key, _ in TAGS], rng.randint(1, 3))),
            "card": card(number),
            "links": links(who, title),
            "preview": preview(),
            "reportOutcome": outcome,
        })
    return result


catalog = {
    "tags": [{"key": key, "name": name} for key, name in TAGS],
    "songs": songs(320),
    "failures": [
        {"code": "https://cards.cantivale.app/us/9001", "message": "This card has been withdrawn from the game."},
        {"code": "https://cards.cantivale.app/de/9002", "message": "This card's song is not available in your region."},
    ],
}
print(json.dumps(catalog, indent=1, ensure_ascii=False))
