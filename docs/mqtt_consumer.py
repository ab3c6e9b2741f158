#!/usr/bin/env python3
"""A consumer of the panel's MQTT topics: turns the readings of every generator under a
prefix back into the record's CSV columns on standard output, and says on standard error
whenever a generator's status changes, so that a reading is never taken for live after its
panel has gone. Needs Debian's python3-paho-mqtt.

    docs/mqtt_consumer.py --host plant --port 1883 --prefix quorvane > readings.csv
"""
import argparse
import csv
import json
import sys

import paho.mqtt.client as mqtt

# The record's sample columns (time_utc, then the live channels, the run state and the eight
# parameters), with the generator's name in front and the reading's number behind.
COLUMNS = ["time_utc", "poti", "phase", "current", "tracking", "ac_current", "output_voltage",
           "run_state", "frequency_Hz", "ultrasonic_power", "power_percent", "fast_sweeping",
           "sweeping", "tracking_range", "pwm_period_ms", "pwm_ratio_percent"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--host", default="localhost")
    parser.add_argument("--port", type=int, default=1883)
    parser.add_argument("--prefix", default="quorvane")
    parser.add_argument("--count", type=int, default=0, help="end after this many readings")
    args = parser.parse_args()

    out = csv.writer(sys.stdout, lineterminator="\n")
    out.writerow(["generator"] + COLUMNS + ["seq"])
    seen = {"readings": 0}

    def on_connect(client, _userdata, _flags, rc):
        if rc != 0:
            sys.exit("refused: " + mqtt.connack_string(rc))
        client.subscribe(args.prefix + "/+/readings", qos=0)
        client.subscribe(args.prefix + "/+/status", qos=1)

    def on_message(client, _userdata, message):
        generator, leaf = message.topic[len(args.prefix) + 1:].rsplit("/", 1)
        payload = json.loads(message.payload.decode("utf-8"))
        if leaf == "status":
            print(f"{generator}: panel {payload['panel']}, line {payload['line']}",
                  file=sys.stderr, flush=True)
            return
        row = [generator] + ["" if payload.get(c) is None else payload[c] for c in COLUMNS]
        out.writerow(row + [payload["seq"]])
        sys.stdout.flush()
        seen["readings"] += 1
        if args.count and seen["readings"] >= args.count:
            client.disconnect()

    client = mqtt.Client()
    client.on_connect = on_connect
    client.on_message = on_message
    client.connect(args.host, args.port, keepalive=30)
    client.loop_forever()


if __name__ == "__main__":
    main()
