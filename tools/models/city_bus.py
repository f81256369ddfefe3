# The city bus: yellow with a red stripe, a roof unit, glazed sides and door.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bus_body  # noqa: E402
from common import main  # noqa: E402


def build():
    bus_body.build(paint_colour=(0.95, 0.72, 0.1), stripe_colour=(0.85, 0.2, 0.15))


main(build, "city_bus", low=("Body",))
