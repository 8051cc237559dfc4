"""Makes the two lookup databases from the lists beside this script: make_databases.py FOLDER"""

import sqlite3
import sys
from pathlib import Path


def lines(name):
    text = (Path(__file__).parent / name).read_text(encoding="utf-8")
    return [line for line in text.splitlines() if line and not line.startswith("#")]


def fill_areas(database):
    database.execute("create table city_info(city_id integer primary key, city_name text not null)")
    database.execute(
        "create table area_info(area_id integer primary key, area_name text not null, city_id integer not null)")
    for line in lines("areas.txt"):
        province, cities = line.split(":")
        province_id = database.execute("insert into city_info(city_name) values(?)", [province]).lastrowid
        database.executemany("insert into area_info(area_name, city_id) values(?, ?)",
                             [(city, province_id) for city in cities.split()])


def fill_schools(database):
    database.execute("create table school(_id integer primary key, name text not null)")
    database.executemany("insert into school(name) values(?)", [[name] for name in lines("schools.txt")])


def make(path, fill):
    path.unlink(missing_ok=True)
    database = sqlite3.connect(path)
    with database:
        fill(database)
    database.close()


folder = Path(sys.argv[1])
folder.mkdir(parents=True, exist_ok=True)
make(folder / "commoninfo.sqlite", fill_areas)
make(folder / "HolvikDB.sqlite", fill_schools)
