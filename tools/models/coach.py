# The coach: white with blue stripe and roof pod, long panes, a rear spoiler.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bus_body  # noqa: E402
from common import main  # noqa: E402


def build():
    bus_body.build(paint_colour=(0.92, 0.93, 0.95), stripe_colour=(0.1, 0.35, 0.8), coach=True)


main(build, "coach", low=("Body",))
