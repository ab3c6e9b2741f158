#!/usr/bin/python3
"""A plant on one machine: N panels (Qt's offscreen platform), each against a simulator of its
own playing a process, all publishing to one Debian mosquitto on 127.0.0.1 for a while, and
one subscriber to everything. Prints the readings each panel published (its record's rows,
each published once) against those the subscriber received (every sequence number, or how
many are missing and what the panel counted as dropped), the messages of every topic, and the
CPU and memory of the broker, of each panel and of the subscriber, with the machine's load.

Usage: bench/plant_scale.py [--panels N] [--minutes M] [--build DIR]
       (DIR: a Linux build with bin/quorvane and bin/quorvane-gensim; default build)
Needs mosquitto and python3-paho-mqtt (scripts/setup). Exits with 1 when a reading was lost.
"""

import argparse
import json
import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

import paho.mqtt.client as mqtt

TICKS = os.sysconf("SC_CLK_TCK")
PAGE = os.sysconf("SC_PAGE_SIZE")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def cpu_seconds(pid):
    """The process's user and system time so far, in seconds."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def memory_kib(pid):
    """Resident memory now and at its peak, in KiB."""
    values = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in ("VmRSS", "VmHWM"):
                values[key] = int(rest.split()[0])
    return values["VmRSS"], values["VmHWM"]


def wait_until(what, predicate, seconds):
    deadline = time.monotonic() + seconds
    while not predicate():
        if time.monotonic() > deadline:
            sys.exit(f"plant_scale: {what} within {seconds} s: not so")
        time.sleep(0.1)


class Subscriber:
    """Every message under the prefix, counted by generator and topic; the readings' numbers."""

    def __init__(self, port, prefix):
        self.lock = threading.Lock()
        self.seqs = {}  # generator -> list of seq in the order received
        self.counts = {}  # (generator, topic) -> messages
        self.status = {}  # generator -> the last status payload
        self.prefix = prefix
        self.client = mqtt.Client(client_id="plant-scale-subscriber", clean_session=True)
        self.client.on_connect = lambda c, u, f, rc: c.subscribe(prefix + "/#", qos=1)
        self.client.on_message = self.on_message
        self.client.connect("127.0.0.1", port, keepalive=30)
        self.client.loop_start()

    def on_message(self, client, userdata, message):
        levels = message.topic[len(self.prefix) + 1:].split("/", 1)
        if len(levels) != 2:
            return
        name, topic = levels
        with self.lock:
            self.counts[(name, topic)] = self.counts.get((name, topic), 0) + 1
            if topic == "readings":
                seq = re.search(rb'"seq":(\d+)\}$', message.payload)
                self.seqs.setdefault(name, []).append(int(seq.group(1)) if seq else -1)
            elif topic == "status":
                self.status[name] = json.loads(message.payload)

    def online(self, names):
        with self.lock:
            return all(self.status.get(n, {}).get("line") == "ok" for n in names)

    def offline(self, names):
        with self.lock:
            return all(self.status.get(n, {}).get("panel") == "offline" for n in names)

    def stop(self):
        self.client.disconnect()
        self.client.loop_stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--panels", type=int, default=20)
    parser.add_argument("--minutes", type=float, default=10)
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build"))
    args = parser.parse_args()
    quorvane = os.path.join(args.build, "bin", "quorvane")
    gensim = os.path.join(args.build, "bin", "quorvane-gensim")
    for program in (quorvane, gensim):
        if not os.access(program, os.X_OK):
            sys.exit(f"plant_scale: no {program}: build the Linux build first")

    work = tempfile.TemporaryDirectory(prefix="plant-scale-")
    dir = work.name
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=dir + "/config",
               XDG_RUNTIME_DIR=dir)
    port = free_port()
    with open(dir + "/mosquitto.conf", "w") as conf:
        # A queue for the subscriber ten times the default, so that a moment of this script's
        # own stall is not counted as readings the panels lost.
        conf.write(f"user root\nlistener {port} 127.0.0.1\nallow_anonymous true\n"
                   "max_queued_messages 10000\n")
    children = []

    def start(command, log):
        process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=open(log, "w"))
        children.append(process)
        return process

    try:
        broker = start(["/usr/sbin/mosquitto", "-c", dir + "/mosquitto.conf"], dir + "/broker.log")
        wait_until("the broker listening", lambda: socket.socket().connect_ex(("127.0.0.1", port)) == 0, 5)
        subscriber = Subscriber(port, "quorvane")
        names = [f"bench{i + 1:02d}" for i in range(args.panels)]
        panels = []
        for i, name in enumerate(names):
            # Each simulator plays runs of 20 s with 10 s off between, its own seed.
            start([gensim, "--link", f"{dir}/{name}.tty", "--quiet", "--seed", str(i + 1),
                   "--cycle", "20,10", "--shift", "10,20,15"], f"{dir}/{name}.sim.log")
        wait_until("every simulator's line", lambda: all(os.path.exists(f"{dir}/{n}.tty") for n in names), 10)
        for name in names:
            panels.append(start([quorvane, "--port", f"{dir}/{name}.tty", "--connect", "--record",
                                 f"{dir}/{name}.csv", "--mqtt", f"mqtt://127.0.0.1:{port}",
                                 "--mqtt-name", name], f"{dir}/{name}.panel.log"))
        wait_until("every panel publishing with its line ok", lambda: subscriber.online(names), 60)

        load_before = os.getloadavg()
        me = os.getpid()
        watched = [broker.pid, me] + [p.pid for p in panels]
        cpu_start = {pid: cpu_seconds(pid) for pid in watched}
        started = time.monotonic()
        time.sleep(args.minutes * 60)
        elapsed = time.monotonic() - started
        cpu = {pid: (cpu_seconds(pid) - cpu_start[pid]) / elapsed * 100 for pid in watched}
        memory = {pid: memory_kib(pid) for pid in watched}
        load_after = os.getloadavg()

        for panel in panels:
            panel.send_signal(signal.SIGTERM)
        for panel in panels:
            panel.wait(timeout=30)
        wait_until("every panel's offline status", lambda: subscriber.offline(names), 10)
        subscriber.stop()
    finally:
        for child in children:
            if child.poll() is None:
                child.send_signal(signal.SIGTERM)
                child.wait(timeout=10)

    print(f"plant_scale: {args.panels} panels, each against its own simulator, one mosquitto, "
          f"{elapsed / 60:.1f} min measured")
    print(f"load average (1, 5, 15 min) before {load_before[0]:.2f} {load_before[1]:.2f} "
          f"{load_before[2]:.2f}, after {load_after[0]:.2f} {load_after[1]:.2f} {load_after[2]:.2f} "
          f"on {os.cpu_count()} CPUs")
    print()
    print(f"{'generator':<10} {'published':>9} {'received':>8} {'missing':>7} {'repeated':>8} "
          f"{'dropped':>7} {'events':>6} {'runs':>4} {'CPU %':>6} {'RSS MiB':>7} {'peak MiB':>8}")
    lost_total = published_total = received_total = 0
    for name, panel in zip(names, panels):
        with open(f"{dir}/{name}.csv") as f:
            published = sum(1 for _ in f) - 1
        seqs = subscriber.seqs.get(name, [])
        unique = set(seqs)
        missing = len(set(range(1, published + 1)) - unique)
        status = subscriber.status.get(name, {})
        dropped = status.get("dropped_readings", "?")
        rss, peak = memory[panel.pid]
        print(f"{name:<10} {published:>9} {len(seqs):>8} {missing:>7} {len(seqs) - len(unique):>8} "
              f"{dropped!s:>7} {subscriber.counts.get((name, 'events'), 0):>6} "
              f"{subscriber.counts.get((name, 'runs'), 0):>4} {cpu[panel.pid]:>6.2f} "
              f"{rss / 1024:>7.1f} {peak / 1024:>8.1f}")
        lost_total += missing
        published_total += published
        received_total += len(unique)
    print()
    panel_cpu = [cpu[p.pid] for p in panels]
    panel_rss = [memory[p.pid][0] / 1024 for p in panels]
    print(f"readings: {published_total} published, {received_total} received, {lost_total} "
          f"missing ({published_total / elapsed:.1f} per second in all)")
    print(f"panels: CPU {min(panel_cpu):.2f} to {max(panel_cpu):.2f} % of one core "
          f"(mean {sum(panel_cpu) / len(panel_cpu):.2f}), resident {min(panel_rss):.1f} to "
          f"{max(panel_rss):.1f} MiB")
    rss, peak = memory[broker.pid]
    print(f"broker: CPU {cpu[broker.pid]:.2f} % of one core, resident {rss / 1024:.1f} MiB "
          f"(peak {peak / 1024:.1f} MiB)")
    rss, peak = memory[me]
    print(f"subscriber (this script): CPU {cpu[me]:.2f} %, resident {rss / 1024:.1f} MiB")
    return 1 if lost_total else 0


if __name__ == "__main__":
    sys.exit(main())
