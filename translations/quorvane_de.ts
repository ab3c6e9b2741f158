<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>About</name>
    <message>
        <source>Quorvane %1
Operator panel for an ultrasonic generator

Build: commit %2 of %3, built %4
Qt %5 (built with Qt %6)</source>
        <translation>Quorvane %1
Bedienfeld für einen Ultraschallgenerator

Build: Commit %2 vom %3, gebaut %4
Qt %5 (gebaut mit Qt %6)</translation>
    </message>
    <message>
        <source>Licences
Quorvane: no licence has been granted; all rights are reserved by its copyright holders.
Qt 6 (Core, Gui, Widgets, Svg): the GNU Lesser General Public License version 3, which adds to the GNU General Public License version 3.</source>
        <translation>Lizenzen
Quorvane: Es wurde keine Lizenz erteilt; alle Rechte liegen bei den Urheberrechtsinhabern.
Qt 6 (Core, Gui, Widgets, Svg): GNU Lesser General Public License Version 3, die die GNU General Public License Version 3 ergänzt.</translation>
    </message>
    <message>
        <source>libmosquitto (MQTT): the Eclipse Public License 2.0 or, at your choice, the Eclipse Distribution License 1.0; OpenSSL: the Apache License 2.0.
MinGW-w64 runtime (libstdc++, libgcc): the GNU General Public License version 3 with the GCC Runtime Library Exception 3.1; winpthreads: the MIT licence and a BSD licence.
The texts are in the folder &quot;licenses&quot; beside quorvane.exe, and THIRD-PARTY-NOTICES.txt says where each source is.</source>
        <translation>libmosquitto (MQTT): Eclipse Public License 2.0 oder, nach Wahl, Eclipse Distribution License 1.0; OpenSSL: Apache License 2.0.
MinGW-w64-Laufzeit (libstdc++, libgcc): GNU General Public License Version 3 mit GCC Runtime Library Exception 3.1; winpthreads: MIT-Lizenz und eine BSD-Lizenz.
Die Texte liegen im Ordner „licenses“ neben quorvane.exe; THIRD-PARTY-NOTICES.txt nennt die Quelle jedes Teils.</translation>
    </message>
    <message>
        <source>libmosquitto (MQTT): the Eclipse Public License 2.0 or, at your choice, the Eclipse Distribution License 1.0.
Quorvane&apos;s copyright is in /usr/share/doc/quorvane/copyright; the licences of Qt and libmosquitto come with Debian&apos;s packages.</source>
        <translation>libmosquitto (MQTT): Eclipse Public License 2.0 oder, nach Wahl, Eclipse Distribution License 1.0.
Das Urheberrecht von Quorvane steht in /usr/share/doc/quorvane/copyright; die Lizenzen von Qt und libmosquitto liegen den Debian-Paketen bei.</translation>
    </message>
    <message>
        <source>About Quorvane</source>
        <translation>Über Quorvane</translation>
    </message>
    <message>
        <source>About Qt</source>
        <translation>Über Qt</translation>
    </message>
    <message>
        <source>Qt&apos;s own About box: its version and licences</source>
        <translation>Qts eigenes Info-Fenster: seine Version und Lizenzen</translation>
    </message>
</context>
<context>
    <name>Accessibility</name>
    <message>
        <source>%1 to %2 %3 in steps of %4 %3</source>
        <translation>%1 bis %2 %3 in Schritten von %4 %3</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>%1 to %2 %3</source>
        <translation>%1 bis %2 %3</translation>
    </message>
    <message>
        <source>%1: a move is sent to the generator at the next write step</source>
        <translation>%1: eine Änderung wird beim nächsten Schreibschritt an den Generator gesendet</translation>
    </message>
    <message>
        <source>Type a value, %1, and press Enter to send it at the next write step; Escape puts back the value in force</source>
        <translation>Einen Wert eingeben, %1, und mit Enter beim nächsten Schreibschritt senden; Esc stellt den gültigen Wert wieder her</translation>
    </message>
    <message>
        <source>Close the panel; nothing is sent to the generator</source>
        <translation>Bedienfeld schließen; an den Generator wird nichts gesendet</translation>
    </message>
    <message>
        <source>Read the version code and the eight parameters from the generator again</source>
        <translation>Versionscode und die acht Parameter erneut vom Generator lesen</translation>
    </message>
    <message>
        <source>Send the generator its write command. The sliders&apos; values do not go with it: a moved slider is sent by itself at the next write step</source>
        <translation>Dem Generator seinen Schreibbefehl senden. Die Werte der Schieberegler gehen nicht mit: ein verschobener Regler wird für sich beim nächsten Schreibschritt gesendet</translation>
    </message>
    <message>
        <source>Send the generator its start command</source>
        <translation>Dem Generator seinen Startbefehl senden</translation>
    </message>
    <message>
        <source>Send the generator its stop command</source>
        <translation>Dem Generator seinen Stoppbefehl senden</translation>
    </message>
    <message>
        <source>Open the serial port named in the box beside, and poll the generator on it</source>
        <translation>Die im Feld daneben genannte serielle Schnittstelle öffnen und den Generator darüber abfragen</translation>
    </message>
    <message>
        <source>Serial port</source>
        <translation>Serielle Schnittstelle</translation>
    </message>
    <message>
        <source>The serial port of the generator: choose one or type its name or path; Connect opens it</source>
        <translation>Die serielle Schnittstelle des Generators: auswählen oder Namen bzw. Pfad eingeben; Verbinden öffnet sie</translation>
    </message>
    <message>
        <source>The latest reading, %1</source>
        <translation>Der letzte Messwert, %1</translation>
    </message>
    <message>
        <source>The latest reading, %1; grey once no reply has renewed it for two seconds</source>
        <translation>Der letzte Messwert, %1; grau, sobald ihn zwei Sekunden lang keine Antwort erneuert hat</translation>
    </message>
    <message>
        <source>The version code the generator answered</source>
        <translation>Der Versionscode, den der Generator gemeldet hat</translation>
    </message>
    <message>
        <source>Run state</source>
        <translation>Betriebszustand</translation>
    </message>
    <message>
        <source>The generator&apos;s run state: green on, red off, orange blocking, yellow overvoltage, black unknown or no connection</source>
        <translation>Betriebszustand des Generators: grün ein, rot aus, orange gesperrt, gelb Überspannung, schwarz unbekannt oder nicht verbunden</translation>
    </message>
    <message>
        <source>Banner</source>
        <translation>Banner</translation>
    </message>
    <message>
        <source>The program&apos;s banner</source>
        <translation>Das Banner des Programms</translation>
    </message>
    <message>
        <source>Connector photo</source>
        <translation>Foto des Steckers</translation>
    </message>
    <message>
        <source>A photograph of a modular plug-in connector</source>
        <translation>Ein Foto eines modularen Steckverbinders</translation>
    </message>
    <message>
        <source>Wiring diagram</source>
        <translation>Anschlussplan</translation>
    </message>
    <message>
        <source>The generator&apos;s control connector and serial connector, with the outside parts wired to their pins</source>
        <translation>Steuer- und serieller Anschluss des Generators, mit den äußeren Bauteilen an ihren Pins</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Frequency, ultrasonic power and power</source>
        <translation>Frequenz, Ultraschallleistung und Leistung</translation>
    </message>
    <message>
        <source>Fast sweeping, sweeping, tracking range and PWM</source>
        <translation>Schnelles Wobbeln, Wobbeln, Nachführbereich und PWM</translation>
    </message>
    <message>
        <source>How the generator&apos;s connectors are wired</source>
        <translation>Wie die Anschlüsse des Generators beschaltet sind</translation>
    </message>
    <message>
        <source>The readings of the last minutes, the events, the runs and the record</source>
        <translation>Die Messwerte der letzten Minuten, die Ereignisse, die Läufe und die Aufzeichnung</translation>
    </message>
    <message>
        <source>The alarms that stand, acknowledging them, and the session&apos;s history</source>
        <translation>Die anstehenden Alarme, ihre Quittierung und der Verlauf der Sitzung</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>Alarms</name>
    <message>
        <source>Run state blocking</source>
        <translation>Betriebszustand gesperrt</translation>
    </message>
    <message>
        <source>Run state overvoltage</source>
        <translation>Betriebszustand Überspannung</translation>
    </message>
    <message>
        <source>Output voltage high</source>
        <translation>Ausgangsspannung hoch</translation>
    </message>
    <message>
        <source>No status reply</source>
        <translation>Keine Statusantwort</translation>
    </message>
    <message>
        <source>Line lost</source>
        <translation>Verbindung verloren</translation>
    </message>
    <message>
        <source>Record failing</source>
        <translation>Aufzeichnung gestört</translation>
    </message>
    <message>
        <source>Run rejected</source>
        <translation>Lauf n. i. O.</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>active</source>
        <translation>aktiv</translation>
    </message>
    <message>
        <source>acknowledged</source>
        <translation>quittiert</translation>
    </message>
    <message>
        <source>returned</source>
        <translation>gegangen</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Active, not acknowledged</source>
        <translation>Aktiv, nicht quittiert</translation>
    </message>
    <message>
        <source>Active, acknowledged</source>
        <translation>Aktiv, quittiert</translation>
    </message>
    <message>
        <source>Returned, not acknowledged</source>
        <translation>Gegangen, nicht quittiert</translation>
    </message>
    <message>
        <source>Alarms and record</source>
        <translation>Alarme und Aufzeichnung</translation>
    </message>
    <message>
        <source>Alarm line</source>
        <translation>Alarmzeile</translation>
    </message>
    <message>
        <source>The newest alarm that needs the operator, its time and state, and how many others stand; the page Alarms lists them</source>
        <translation>Der neueste Alarm, der den Bediener braucht, seine Zeit und sein Zustand, und wie viele weitere anstehen; die Seite Alarme listet sie</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufzeichnung</translation>
    </message>
    <message>
        <source>The file recorded to and for how long, or why the record stopped</source>
        <translation>Die Datei, in die aufgezeichnet wird, und wie lange schon, oder warum die Aufzeichnung endete</translation>
    </message>
    <message>
        <source>No alarm</source>
        <translation>Kein Alarm</translation>
    </message>
    <message>
        <source>● Recording %1  %2</source>
        <translation>● Aufzeichnung %1  %2</translation>
    </message>
    <message>
        <source>Record stopped: %1</source>
        <translation>Aufzeichnung beendet: %1</translation>
    </message>
    <message>
        <source>Not recording</source>
        <translation>Keine Aufzeichnung</translation>
    </message>
    <message>
        <source>%1  %2: %3 (%4×)  +%5 more</source>
        <translation>%1  %2: %3 (%4×)  +%5 weitere</translation>
    </message>
    <message>
        <source>%1  %2: %3 (%4×)</source>
        <translation>%1  %2: %3 (%4×)</translation>
    </message>
    <message>
        <source>%1  %2: %3  +%4 more</source>
        <translation>%1  %2: %3  +%4 weitere</translation>
    </message>
    <message>
        <source>%1  %2: %3</source>
        <translation>%1  %2: %3</translation>
    </message>
    <message>
        <source>No status reply from %1 for %2 s</source>
        <translation>Keine Statusantwort von %1 seit %2 s</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>The record takes nothing: %1 rows dropped</source>
        <translation>Die Aufzeichnung nimmt nichts an: %1 Zeilen verworfen</translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 Zeilen</translation>
    </message>
    <message>
        <source>The record stopped: %1</source>
        <translation>Die Aufzeichnung endete: %1</translation>
    </message>
    <message>
        <source>The generator reports blocking</source>
        <translation>Der Generator meldet gesperrt</translation>
    </message>
    <message>
        <source>The generator reports overvoltage</source>
        <translation>Der Generator meldet Überspannung</translation>
    </message>
    <message>
        <source>Output voltage %1 at or above %2</source>
        <translation>Ausgangsspannung %1 bei oder über %2</translation>
    </message>
    <message>
        <source>The line to %1 was lost: %2</source>
        <translation>Die Verbindung zu %1 ging verloren: %2</translation>
    </message>
    <message>
        <source>A run was judged reject: %1</source>
        <translation>Ein Lauf wurde mit n. i. O. bewertet: %1</translation>
    </message>
    <message>
        <source>Alarms not yet normal, newest first</source>
        <translation>Alarme, die noch nicht normal sind, neueste zuerst</translation>
    </message>
    <message>
        <source>Standing alarms</source>
        <translation>Anstehende Alarme</translation>
    </message>
    <message>
        <source>Began</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>Bedingung</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Limit</source>
        <translation>Grenze</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Acknowledged</source>
        <translation>Quittiert</translation>
    </message>
    <message>
        <source>Returned</source>
        <translation>Gegangen</translation>
    </message>
    <message>
        <source>Times</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>Acknowledge</source>
        <translation>Quittieren</translation>
    </message>
    <message>
        <source>Acknowledge the alarm selected in the list, else the one the alarm line names; nothing is sent to the generator</source>
        <translation>Den in der Liste gewählten Alarm quittieren, sonst den in der Alarmzeile genannten; an den Generator wird nichts gesendet</translation>
    </message>
    <message>
        <source>Acknowledge all</source>
        <translation>Alle quittieren</translation>
    </message>
    <message>
        <source>Acknowledge every alarm that stands; nothing is sent to the generator</source>
        <translation>Jeden anstehenden Alarm quittieren; an den Generator wird nichts gesendet</translation>
    </message>
    <message>
        <source>History of the session, newest first</source>
        <translation>Verlauf der Sitzung, neueste zuerst</translation>
    </message>
    <message>
        <source>Alarm history</source>
        <translation>Alarmverlauf</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Vorher</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Nachher</translation>
    </message>
    <message>
        <source>Alarms</source>
        <translation>Alarme</translation>
    </message>
    <message>
        <source>blocking</source>
        <translation>Betriebszustand gesperrt</translation>
    </message>
    <message>
        <source>overvoltage</source>
        <translation>Betriebszustand Überspannung</translation>
    </message>
    <message>
        <source>output_voltage_high</source>
        <translation>Ausgangsspannung hoch</translation>
    </message>
    <message>
        <source>no_reply</source>
        <translation>Keine Statusantwort</translation>
    </message>
    <message>
        <source>line_lost</source>
        <translation>Verbindung verloren</translation>
    </message>
    <message>
        <source>record_failing</source>
        <translation>Aufzeichnung gestört</translation>
    </message>
    <message>
        <source>run_rejected</source>
        <translation>Lauf n. i. O.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>Errors</name>
    <message>
        <source>An unknown error occurred</source>
        <translation>Ein unbekannter Fehler ist aufgetreten</translation>
    </message>
    <message>
        <source>Replies on %1 come late</source>
        <translation>Antworten auf %1 kommen verspätet</translation>
    </message>
    <message>
        <source>%1 query</source>
        <translation>Abfrage „%1“</translation>
    </message>
    <message>
        <source>%1 setting</source>
        <translation>Einstellung „%1“</translation>
    </message>
    <message>
        <source>%1 was not sent: %2</source>
        <translation>%1 wurde nicht gesendet: %2</translation>
    </message>
    <message>
        <source>the port is not open; choose a port and press Connect</source>
        <translation>die Schnittstelle ist nicht geöffnet; Schnittstelle wählen und Verbinden drücken</translation>
    </message>
    <message>
        <source>Cannot open a port without a name</source>
        <translation>Eine Schnittstelle ohne Namen kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>no port name</source>
        <translation>kein Schnittstellenname</translation>
    </message>
    <message>
        <source>locking the device</source>
        <translation>Sperren des Geräts</translation>
    </message>
    <message>
        <source>taking it for this program</source>
        <translation>Belegen für dieses Programm</translation>
    </message>
    <message>
        <source>reading the line settings</source>
        <translation>Lesen der Leitungseinstellungen</translation>
    </message>
    <message>
        <source>setting the line</source>
        <translation>Einstellen der Leitung</translation>
    </message>
    <message>
        <source>dropping DTR and RTS</source>
        <translation>Abschalten von DTR und RTS</translation>
    </message>
    <message>
        <source>is not a serial port</source>
        <translation>ist keine serielle Schnittstelle</translation>
    </message>
    <message>
        <source>setting the queues</source>
        <translation>Einstellen der Puffer</translation>
    </message>
    <message>
        <source>setting the time-outs</source>
        <translation>Einstellen der Zeitlimits</translation>
    </message>
    <message>
        <source>%1:%2 mode %3: nobody may open it, whatever their groups; a udev rule or a chmod left it so (sudo chmod 660 %4 for now, and mend the rule)</source>
        <translation>%1:%2 Modus %3: niemand darf es öffnen, gleich in welchen Gruppen; eine udev-Regel oder ein chmod hat es so hinterlassen (vorerst sudo chmod 660 %4, und die Regel berichtigen)</translation>
    </message>
    <message>
        <source>%1:%2 mode %3: this user may open it</source>
        <translation>%1:%2 Modus %3: dieser Benutzer darf es öffnen</translation>
    </message>
    <message>
        <source>%1:%2 mode %3: join the group &apos;%2&apos; (sudo usermod -aG %2 $USER, then log in again)</source>
        <translation>%1:%2 Modus %3: der Gruppe „%2“ beitreten (sudo usermod -aG %2 $USER, dann neu anmelden)</translation>
    </message>
    <message>
        <source>%1:%2 mode %3: only %1 may open it; a udev rule giving it to a group (GROUP=&quot;dialout&quot;, MODE=&quot;0660&quot;) lets others in</source>
        <translation>%1:%2 Modus %3: nur %1 darf es öffnen; eine udev-Regel, die es einer Gruppe gibt (GROUP=&quot;dialout&quot;, MODE=&quot;0660&quot;), lässt andere zu</translation>
    </message>
    <message>
        <source>the braille daemon brltty (PID %1) claims USB serial adapters (CH340, CP210x, FT232R), so the port vanishes after it appears: sudo apt remove brltty, or keep it off the adapters with sudo systemctl mask brltty-udev.service</source>
        <translation>der Braille-Dienst brltty (PID %1) beansprucht USB-Seriell-Adapter (CH340, CP210x, FT232R), daher verschwindet die Schnittstelle, nachdem sie erschienen ist: sudo apt remove brltty, oder ihn mit sudo systemctl mask brltty-udev.service von den Adaptern fernhalten</translation>
    </message>
    <message>
        <source>brltty is installed with its udev rule %1, which hands USB serial adapters to the braille daemon: sudo apt remove brltty</source>
        <translation>brltty ist mit seiner udev-Regel %1 installiert, die USB-Seriell-Adapter dem Braille-Dienst übergibt: sudo apt remove brltty</translation>
    </message>
    <message>
        <source>no braille daemon claims serial adapters</source>
        <translation>kein Braille-Dienst beansprucht serielle Adapter</translation>
    </message>
    <message>
        <source>the FTDI chip holds received bytes for %1 ms, so whole replies come late and are taken a tick later or missed; lower it now with echo 1 | sudo tee %2, and for good with a udev rule in /etc/udev/rules.d/99-ftdi-latency.rules: ACTION==&quot;add&quot;, SUBSYSTEM==&quot;usb-serial&quot;, DRIVER==&quot;ftdi_sio&quot;, ATTR{latency_timer}=&quot;1&quot;</source>
        <translation>der FTDI-Chip hält empfangene Bytes %1 ms zurück, daher kommen ganze Antworten verspätet und werden einen Takt später oder gar nicht angenommen; jetzt senken mit echo 1 | sudo tee %2, und dauerhaft mit einer udev-Regel in /etc/udev/rules.d/99-ftdi-latency.rules: ACTION==&quot;add&quot;, SUBSYSTEM==&quot;usb-serial&quot;, DRIVER==&quot;ftdi_sio&quot;, ATTR{latency_timer}=&quot;1&quot;</translation>
    </message>
    <message>
        <source>FTDI latency timer %1 ms</source>
        <translation>FTDI-Latenz-Timer %1 ms</translation>
    </message>
    <message>
        <source>the adapter has serial number %1: its /dev/serial/by-id name stays the same wherever it is plugged</source>
        <translation>der Adapter hat die Seriennummer %1: sein Name unter /dev/serial/by-id bleibt gleich, wo er auch eingesteckt wird</translation>
    </message>
    <message>
        <source>a link under /dev/serial/by-path</source>
        <translation>eine Verknüpfung unter /dev/serial/by-path</translation>
    </message>
    <message>
        <source>the adapter has no serial number (a CH340 has none), so it has no /dev/serial/by-id name and its ttyUSB number can change; name it by the USB socket instead: %1</source>
        <translation>der Adapter hat keine Seriennummer (ein CH340 hat keine), daher hat er keinen Namen unter /dev/serial/by-id und seine ttyUSB-Nummer kann wechseln; ihn stattdessen nach der USB-Buchse benennen: %1</translation>
    </message>
    <message>
        <source>%1 is not there</source>
        <translation>%1 ist nicht vorhanden</translation>
    </message>
    <message>
        <source>%1 is no device</source>
        <translation>%1 ist kein Gerät</translation>
    </message>
    <message>
        <source>%1 is %2, not a serial line</source>
        <translation>%1 ist %2, keine serielle Schnittstelle</translation>
    </message>
    <message>
        <source>%1 is a character device (%2)</source>
        <translation>%1 ist ein zeichenorientiertes Gerät (%2)</translation>
    </message>
    <message>
        <source>no other program holds it</source>
        <translation>kein anderes Programm belegt sie</translation>
    </message>
    <message>
        <source>the pseudo-terminal multiplexer (/dev/ptmx)</source>
        <translation>der Pseudo-Terminal-Multiplexer (/dev/ptmx)</translation>
    </message>
    <message>
        <source>the system console</source>
        <translation>die Systemkonsole</translation>
    </message>
    <message>
        <source>a virtual terminal of this computer</source>
        <translation>ein virtuelles Terminal dieses Rechners</translation>
    </message>
    <message>
        <source>another program</source>
        <translation>ein anderes Programm</translation>
    </message>
    <message>
        <source>in use by %1 (PID %2)</source>
        <translation>belegt von %1 (PID %2)</translation>
    </message>
    <message>
        <source>in use by %1 (PID %2, lock file %3)</source>
        <translation>belegt von %1 (PID %2, Sperrdatei %3)</translation>
    </message>
    <message>
        <source>permission denied; %1 has mode 000, so no group helps: a udev rule or a chmod left it so (sudo chmod 660 %1, and mend the rule)</source>
        <translation>Zugriff verweigert; %1 hat den Modus 000, daher hilft keine Gruppe: eine udev-Regel oder ein chmod hat es so hinterlassen (sudo chmod 660 %1, und die Regel berichtigen)</translation>
    </message>
    <message>
        <source>permission denied; join the group &apos;%1&apos; that owns %2 (sudo usermod -aG %1 $USER, then log in again)</source>
        <translation>Zugriff verweigert; der Gruppe „%1“ beitreten, der %2 gehört (sudo usermod -aG %1 $USER, dann neu anmelden)</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>no such device</source>
        <translation>Gerät nicht vorhanden</translation>
    </message>
    <message>
        <source>is not a serial device</source>
        <translation>ist kein serielles Gerät</translation>
    </message>
    <message>
        <source>is the terminal this program runs in, not a serial line</source>
        <translation>ist das Terminal, in dem dieses Programm läuft, keine serielle Schnittstelle</translation>
    </message>
    <message>
        <source>is %1, not a serial line</source>
        <translation>ist %1, keine serielle Schnittstelle</translation>
    </message>
    <message>
        <source>in use by another program</source>
        <translation>von einem anderen Programm belegt</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Cannot read from %1: %2</source>
        <translation>Von %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot write to %1: %2</source>
        <translation>Auf %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>%1 failed: %2</source>
        <translation>%1 fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>the line took %1 of %2 bytes in %3 ms</source>
        <translation>die Leitung hat in %3 ms nur %1 von %2 Bytes angenommen</translation>
    </message>
    <message>
        <source>the port is not open</source>
        <translation>die Schnittstelle ist nicht geöffnet</translation>
    </message>
    <message>
        <source>the line to %1 was lost</source>
        <translation>die Verbindung zu %1 ging verloren</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>eine benannte Pipe</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>ein Gerät</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>no regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
</context>
<context>
    <name>Keys</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>max</source>
        <translation>max</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Lesen</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Schreiben</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>what</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Steuerung</translation>
    </message>
    <message>
        <source>Sweeping</source>
        <translation>Wobbeln</translation>
    </message>
    <message>
        <source>Connectors</source>
        <translation>Anschlüsse</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>COM port busy</source>
        <translation>COM-Port belegt</translation>
    </message>
    <message>
        <source>waiting.......</source>
        <translation>wartet.......</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>The line to %1 is back</source>
        <translation>Die Verbindung zu %1 steht wieder</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frequenz</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Leistung</translation>
    </message>
    <message>
        <source>PWM period</source>
        <translation>PWM-Periode</translation>
    </message>
    <message>
        <source>PWM ratio</source>
        <translation>PWM-Tastverhältnis</translation>
    </message>
    <message>
        <source>Fast sweeping</source>
        <translation>Schnelles Wobbeln</translation>
    </message>
    <message>
        <source>Tracking range</source>
        <translation>Nachführbereich</translation>
    </message>
    <message>
        <source>Ultrasonic power</source>
        <translation>Ultraschallleistung</translation>
    </message>
    <message>
        <source>Poti</source>
        <translation>Poti</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>Curent</source>
        <translation>Strom</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Strom</translation>
    </message>
    <message>
        <source>Tracking</source>
        <translation>Nachführung</translation>
    </message>
    <message>
        <source>AC current</source>
        <translation>Wechselstrom</translation>
    </message>
    <message>
        <source>Output voltage</source>
        <translation>Ausgangsspannung</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>on</source>
        <translation>ein</translation>
    </message>
    <message>
        <source>blocking</source>
        <translation>gesperrt</translation>
    </message>
    <message>
        <source>overvoltage</source>
        <translation>Überspannung</translation>
    </message>
    <message>
        <source>no connection</source>
        <translation>nicht verbunden</translation>
    </message>
    <message>
        <source>On %1 %2</source>
        <translation>An %1: %2</translation>
    </message>
    <message>
        <source>the line echoes every frame sent: a two-wire RS-485 adapter without echo suppression. The echo is dropped and the reply behind it taken; an adapter that suppresses its echo spares the line the extra bytes</source>
        <translation>die Leitung gibt jedes gesendete Telegramm als Echo zurück: ein zweiadriger RS-485-Adapter ohne Echounterdrückung. Das Echo wird verworfen und die Antwort dahinter genommen; ein Adapter mit Echounterdrückung erspart der Leitung die zusätzlichen Bytes</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>A parameter and the value that was not sent, e.g. &quot;Power 100 %&quot;</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <extracomment>The last but one parameter with its value, and the last</extracomment>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>A parameter with its value, and the rest of the list</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 was not sent: the line to %2 was lost. Set it again once the line is back.</source>
        <translation>%1 wurde nicht gesendet: Die Verbindung zu %2 ging verloren. Erneut einstellen, sobald sie wieder steht.</translation>
    </message>
    <message>
        <source>%1 were not sent: the line to %2 was lost. Set them again once the line is back.</source>
        <translation>%1 wurden nicht gesendet: Die Verbindung zu %2 ging verloren. Erneut einstellen, sobald sie wieder steht.</translation>
    </message>
    <message>
        <source>the line is lost</source>
        <translation>die Verbindung ist verloren gegangen</translation>
    </message>
    <message>
        <source>the generator&apos;s %1 lies outside the slider&apos;s range</source>
        <translation>%1 liegt außerhalb des Reglerbereichs</translation>
    </message>
    <message>
        <source>the generator has not answered since the line was opened</source>
        <translation>seit dem Verbindungsaufbau keine Antwort</translation>
    </message>
    <message>
        <source>the slider was moved into a new range</source>
        <translation>der Regler hat einen neuen Bereich erhalten</translation>
    </message>
    <message>
        <source>%1 not moved: the slider does not stand at the generator&apos;s value (%2). Drag the thumb or type the value into the box.</source>
        <translation>%1 nicht verstellt: Der Regler steht nicht auf dem Generatorwert (%2). Den Reglerknopf ziehen oder den Wert ins Feld eingeben.</translation>
    </message>
    <message>
        <source>ultrasonic generator panel</source>
        <translation>Bedienfeld für Ultraschallgeneratoren</translation>
    </message>
</context>
<context>
    <name>Plant</name>
    <message>
        <source>Broker</source>
        <translation>Broker</translation>
    </message>
    <message>
        <source>mqtt://host:1883 or mqtts://host:8883; empty: off</source>
        <translation>mqtt://host:1883 oder mqtts://host:8883; leer: aus</translation>
    </message>
    <message>
        <source>Topic prefix</source>
        <translation>Topic-Präfix</translation>
    </message>
    <message>
        <source>The topics&apos; first levels, such as quorvane or plant/hall2</source>
        <translation>Die ersten Ebenen der Topics, etwa quorvane oder werk/halle2</translation>
    </message>
    <message>
        <source>Generator name</source>
        <translation>Generatorname</translation>
    </message>
    <message>
        <source>The generator&apos;s level in the topics; empty: the host&apos;s and the port&apos;s name</source>
        <translation>Die Ebene des Generators in den Topics; leer: Name des Rechners und der Schnittstelle</translation>
    </message>
    <message>
        <source>CA file</source>
        <translation>CA-Datei</translation>
    </message>
    <message>
        <source>for mqtts://: the CA of the broker</source>
        <translation>für mqtts://: die CA des Brokers</translation>
    </message>
    <message>
        <source>Client certificate</source>
        <translation>Client-Zertifikat</translation>
    </message>
    <message>
        <source>when the broker asks for one</source>
        <translation>wenn der Broker eines verlangt</translation>
    </message>
    <message>
        <source>Client key</source>
        <translation>Client-Schlüssel</translation>
    </message>
    <message>
        <source>The key of the client certificate</source>
        <translation>Der Schlüssel zum Client-Zertifikat</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>The user name the broker knows the panel by</source>
        <translation>Benutzername beim Broker</translation>
    </message>
    <message>
        <source>Password file</source>
        <translation>Passwortdatei</translation>
    </message>
    <message>
        <source>readable by its owner alone</source>
        <translation>nur für ihren Besitzer lesbar</translation>
    </message>
    <message>
        <source>MQTT publishing</source>
        <translation>MQTT-Veröffentlichung</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Keep-alive</source>
        <translation>Keep-alive</translation>
    </message>
    <message>
        <source>How often the broker and the panel tell each other that they are there, 5 to 3600 s</source>
        <translation>Wie oft Broker und Bedienfeld einander melden, dass sie da sind, 5 bis 3600 s</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Probleme</translation>
    </message>
    <message>
        <source>The MQTT broker&apos;s connection; the key opens its settings</source>
        <translation>Die Verbindung zum MQTT-Broker; die Taste öffnet ihre Einstellungen</translation>
    </message>
    <message>
        <source>MQTT off: %1</source>
        <translation>MQTT aus: %1</translation>
    </message>
    <message>
        <source>; </source>
        <translation>; </translation>
    </message>
    <message>
        <source>the broker must be given as mqtt://host:port or mqtts://host:port</source>
        <translation>der Broker ist als mqtt://host:port oder mqtts://host:port anzugeben</translation>
    </message>
    <message>
        <source>the broker&apos;s address lacks its &apos;]&apos;</source>
        <translation>der Adresse des Brokers fehlt ihre ‚]‘</translation>
    </message>
    <message>
        <source>the broker&apos;s port must follow a &apos;:&apos;</source>
        <translation>der Port des Brokers muss auf einen ‚:‘ folgen</translation>
    </message>
    <message>
        <source>an IPv6 address goes in brackets: mqtt://[::1]:1883</source>
        <translation>eine IPv6-Adresse steht in eckigen Klammern: mqtt://[::1]:1883</translation>
    </message>
    <message>
        <source>the broker&apos;s host name is missing</source>
        <translation>der Hostname des Brokers fehlt</translation>
    </message>
    <message>
        <source>the broker&apos;s host name holds a &apos;%1&apos;</source>
        <translation>der Hostname des Brokers enthält ein ‚%1‘</translation>
    </message>
    <message>
        <source>the broker&apos;s port must be a number from 1 to 65535</source>
        <translation>der Port des Brokers muss eine Zahl von 1 bis 65535 sein</translation>
    </message>
    <message>
        <source>MQTT connecting to %1 (dropped: %2 readings, %3 others)</source>
        <translation>MQTT verbindet mit %1 (verworfen: %2 Messwerte, %3 andere)</translation>
    </message>
    <message>
        <source>MQTT connecting to %1</source>
        <translation>MQTT verbindet mit %1</translation>
    </message>
    <message>
        <source>MQTT connected to %1 (dropped: %2 readings, %3 others)</source>
        <translation>MQTT verbunden mit %1 (verworfen: %2 Messwerte, %3 andere)</translation>
    </message>
    <message>
        <source>MQTT connected to %1</source>
        <translation>MQTT verbunden mit %1</translation>
    </message>
    <message>
        <source>MQTT refused: %1; next try in %4 s (dropped: %2 readings, %3 others)</source>
        <translation>MQTT abgewiesen: %1; nächster Versuch in %4 s (verworfen: %2 Messwerte, %3 andere)</translation>
    </message>
    <message>
        <source>MQTT refused: %1; next try in %4 s</source>
        <translation>MQTT abgewiesen: %1; nächster Versuch in %4 s</translation>
    </message>
    <message>
        <source>MQTT lost: %1; next try in %4 s (dropped: %2 readings, %3 others)</source>
        <translation>MQTT getrennt: %1; nächster Versuch in %4 s (verworfen: %2 Messwerte, %3 andere)</translation>
    </message>
    <message>
        <source>MQTT lost: %1; next try in %4 s</source>
        <translation>MQTT getrennt: %1; nächster Versuch in %4 s</translation>
    </message>
    <message>
        <source>the topic prefix &apos;%1&apos; must be levels without &apos;+&apos;, &apos;#&apos; or an empty one</source>
        <translation>das Topic-Präfix ‚%1‘ muss aus Ebenen ohne ‚+‘, ‚#‘ oder leere Ebene bestehen</translation>
    </message>
    <message>
        <source>the generator&apos;s name has nothing usable in a topic</source>
        <translation>der Generatorname enthält nichts, was in einem Topic verwendbar ist</translation>
    </message>
    <message>
        <source>the keep-alive must be from 5 to 3600 seconds</source>
        <translation>das Keep-alive muss 5 bis 3600 Sekunden betragen</translation>
    </message>
    <message>
        <source>mqtts:// needs the CA file that signed the broker&apos;s certificate</source>
        <translation>mqtts:// braucht die CA-Datei, die das Zertifikat des Brokers signiert hat</translation>
    </message>
    <message>
        <source>certificates and keys are for mqtts:// only</source>
        <translation>Zertifikate und Schlüssel gibt es nur für mqtts://</translation>
    </message>
    <message>
        <source>the client certificate and its key go together</source>
        <translation>Client-Zertifikat und Schlüssel gehören zusammen</translation>
    </message>
    <message>
        <source>a password needs a user name</source>
        <translation>ein Passwort braucht einen Benutzernamen</translation>
    </message>
    <message>
        <source>the password file %1 cannot be read: %2</source>
        <translation>die Passwortdatei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>the password file %1 is not a regular file</source>
        <translation>die Passwortdatei %1 ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>the password file %1 belongs to another user</source>
        <translation>die Passwortdatei %1 gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>the password file %1 is readable by others (mode %2): chmod 600 it</source>
        <translation>die Passwortdatei %1 ist für andere lesbar (Modus %2): chmod 600 darauf anwenden</translation>
    </message>
    <message>
        <source>the password file %1 holds no password on its first line</source>
        <translation>die Passwortdatei %1 enthält in ihrer ersten Zeile kein Passwort</translation>
    </message>
    <message>
        <source>the password file %1 cannot be read: error %2</source>
        <translation>die Passwortdatei %1 kann nicht gelesen werden: Fehler %2</translation>
    </message>
    <message>
        <source>the password file %1 is readable by others: let its owner alone read it</source>
        <translation>die Passwortdatei %1 ist für andere lesbar: nur ihr Besitzer darf sie lesen</translation>
    </message>
    <message>
        <source>the password file %1 cannot be read</source>
        <translation>die Passwortdatei %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>the connection was closed</source>
        <translation>die Verbindung wurde geschlossen</translation>
    </message>
    <message>
        <source>%1: the broker&apos;s certificate is not for %2</source>
        <translation>%1: das Zertifikat des Brokers gilt nicht für %2</translation>
    </message>
    <message>
        <source>TLS: %1</source>
        <translation>TLS: %1</translation>
    </message>
    <message>
        <source>the CA file, certificate or key cannot be used: %1</source>
        <translation>die CA-Datei, das Zertifikat oder der Schlüssel ist nicht verwendbar: %1</translation>
    </message>
    <message>
        <source>the MQTT client cannot be made: %1</source>
        <translation>der MQTT-Client kann nicht angelegt werden: %1</translation>
    </message>
    <message>
        <source>publishing stopped</source>
        <translation>Veröffentlichung beendet</translation>
    </message>
    <message>
        <source>MQTT off</source>
        <translation>MQTT aus</translation>
    </message>
</context>
<context>
    <name>Record</name>
    <message>
        <source>it is being recorded by another panel</source>
        <translation>ein anderes Bedienfeld zeichnet bereits dorthin auf</translation>
    </message>
    <message>
        <source>it is being recorded by %1 (PID %2)</source>
        <translation>%1 (PID %2) zeichnet bereits dorthin auf</translation>
    </message>
    <message>
        <source>another panel</source>
        <translation>ein anderes Bedienfeld</translation>
    </message>
    <message>
        <source>it is %1, not a file</source>
        <translation>das ist %1, keine Datei</translation>
    </message>
    <message>
        <source>cannot write the record %1: the file was deleted or moved away; recording stopped</source>
        <translation>die Aufzeichnung %1 kann nicht geschrieben werden: die Datei wurde gelöscht oder verschoben; Aufzeichnung beendet</translation>
    </message>
    <message>
        <source>cannot write the record %1: %2; recording stopped</source>
        <translation>die Aufzeichnung %1 kann nicht geschrieben werden: %2; Aufzeichnung beendet</translation>
    </message>
    <message>
        <source>cannot record to %1: %2</source>
        <translation>in %1 kann nicht aufgezeichnet werden: %2</translation>
    </message>
    <message>
        <source>cannot open the record %1: %2</source>
        <translation>die Aufzeichnung %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>its files would be made among the system&apos;s devices in /dev; record into a folder of files</source>
        <translation>ihre Dateien entstünden unter den Geräten des Systems in /dev; bitte in einen Ordner mit Dateien aufzeichnen</translation>
    </message>
    <message>
        <source>cannot lock the record %1: %2</source>
        <translation>die Aufzeichnung %1 kann nicht gesperrt werden: %2</translation>
    </message>
    <message>
        <source>it holds something else (its first line is not the record&apos;s header)</source>
        <translation>sie enthält etwas anderes (ihre erste Zeile ist nicht die Kopfzeile der Aufzeichnung)</translation>
    </message>
    <message>
        <source>cannot write the record %1: %2</source>
        <translation>die Aufzeichnung %1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>Sets</name>
    <message>
        <source>before any version code was read</source>
        <translation>bevor ein Versionscode gelesen war</translation>
    </message>
    <message>
        <source>from %1</source>
        <translation>von %1</translation>
    </message>
    <message>
        <source>no generator has given its version code yet</source>
        <translation>noch hat kein Generator seinen Versionscode gemeldet</translation>
    </message>
    <message>
        <source>the generator here is %1</source>
        <translation>der Generator hier ist %1</translation>
    </message>
    <message>
        <source>Saved %1; %2.</source>
        <translation>Gespeichert %1; %2.</translation>
    </message>
    <message>
        <source>Apply parameter set</source>
        <translation>Parametersatz anwenden</translation>
    </message>
    <message>
        <source>no version code</source>
        <translation>kein Versionscode</translation>
    </message>
    <message>
        <source>%1
saved %2 from %3</source>
        <translation>%1
gespeichert %2 von %3</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Jetzt</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Satz</translation>
    </message>
    <message>
        <source>changed</source>
        <translation>geändert</translation>
    </message>
    <message>
        <source>Process windows: none</source>
        <translation>Prozessfenster: keine</translation>
    </message>
    <message>
        <source>Process windows</source>
        <translation>Prozessfenster</translation>
    </message>
    <message>
        <source>suspect outside %1</source>
        <translation>fraglich außerhalb %1</translation>
    </message>
    <message>
        <source>reject outside %1</source>
        <translation>n. i. O. außerhalb %1</translation>
    </message>
    <message>
        <source>relative_energy: current × output voltage × seconds between
status replies; the protocol gives no watts, so it only compares runs.</source>
        <translation>relative_energy: Strom × Ausgangsspannung × Sekunden zwischen
Statusantworten; das Protokoll liefert keine Watt, der Wert vergleicht nur Läufe.</translation>
    </message>
    <message>
        <source>A read pass has yet to bring in the generator&apos;s values: the set
is applied right after it, so that they do not overwrite it.</source>
        <translation>Ein Lesedurchgang muss die Werte des Generators erst noch holen: Der Satz
wird gleich danach angewendet, damit sie ihn nicht überschreiben.</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Parameter sets (*.json);;All files (*)</source>
        <translation>Parametersätze (*.json);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Save set</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save the eight parameters to a file (Ctrl+S)</source>
        <translation>Satz speichern: die acht Parameter in eine Datei (Strg+S)</translation>
    </message>
    <message>
        <source>Load set</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Load a parameter set from a file (Ctrl+O)</source>
        <translation>Satz laden: einen Parametersatz aus einer Datei (Strg+O)</translation>
    </message>
    <message>
        <source>Save parameter set</source>
        <translation>Parametersatz speichern</translation>
    </message>
    <message>
        <source>Parameter set not saved</source>
        <translation>Parametersatz nicht gespeichert</translation>
    </message>
    <message>
        <source>%1 could not be written (%2); a file that was there is as it was.</source>
        <translation>%1 konnte nicht geschrieben werden (%2); eine vorhandene Datei ist unverändert.</translation>
    </message>
    <message>
        <source>Load parameter set</source>
        <translation>Parametersatz laden</translation>
    </message>
    <message>
        <source>Parameter set refused</source>
        <translation>Parametersatz abgelehnt</translation>
    </message>
    <message>
        <source>%1 is refused; nothing has changed.

%2</source>
        <translation>%1 wird abgelehnt; nichts wurde geändert.

%2</translation>
    </message>
    <message>
        <source>at least %1</source>
        <translation>mindestens %1</translation>
    </message>
    <message>
        <source>at most %1</source>
        <translation>höchstens %1</translation>
    </message>
    <message>
        <source>open</source>
        <translation>offen</translation>
    </message>
    <message>
        <source>present</source>
        <translation>vorhanden</translation>
    </message>
    <message>
        <source>an object with a min, a max or both</source>
        <translation>ein Objekt mit min, max oder beiden</translation>
    </message>
    <message>
        <source>only min and max</source>
        <translation>nur min und max</translation>
    </message>
    <message>
        <source>a number, or left out for none</source>
        <translation>eine Zahl, oder weggelassen für keine Grenze</translation>
    </message>
    <message>
        <source>an array</source>
        <translation>ein Array</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>ein Objekt</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>fehlt</translation>
    </message>
    <message>
        <source>an object of limits by their names</source>
        <translation>ein Objekt mit Grenzwerten unter ihren Namen</translation>
    </message>
    <message>
        <source>no limit of the format</source>
        <translation>kein Grenzwert des Formats</translation>
    </message>
    <message>
        <source>one of %1</source>
        <translation>einer von %1</translation>
    </message>
    <message>
        <source>an object with an inner and an outer window</source>
        <translation>ein Objekt mit einem inneren und einem äußeren Fenster</translation>
    </message>
    <message>
        <source>only inner and outer</source>
        <translation>nur inner und outer</translation>
    </message>
    <message>
        <source>a whole number in %1..%2 (x 10 ms)</source>
        <translation>eine ganze Zahl im Bereich %1..%2 (x 10 ms)</translation>
    </message>
    <message>
        <source>a whole number in %1..%2 %3</source>
        <translation>eine ganze Zahl im Bereich %1..%2 %3</translation>
    </message>
    <message>
        <source>a whole number in %1..%2</source>
        <translation>eine ganze Zahl im Bereich %1..%2</translation>
    </message>
    <message>
        <source>an object with a value and its unit</source>
        <translation>ein Objekt mit dem Wert und seiner Einheit</translation>
    </message>
    <message>
        <source>only value and unit</source>
        <translation>nur value und unit</translation>
    </message>
    <message>
        <source>a readable file</source>
        <translation>eine lesbare Datei</translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation>nicht lesbar (%1)</translation>
    </message>
    <message>
        <source>is %1, not a file</source>
        <translation>ist %1, keine Datei</translation>
    </message>
    <message>
        <source>a regular file</source>
        <translation>eine reguläre Datei</translation>
    </message>
    <message>
        <source>larger than %1 bytes</source>
        <translation>größer als %1 Byte</translation>
    </message>
    <message>
        <source>a set of a few hundred bytes</source>
        <translation>ein Parametersatz von einigen hundert Byte</translation>
    </message>
    <message>
        <source>not JSON (%1 at byte %2)</source>
        <translation>kein JSON (%1 bei Byte %2)</translation>
    </message>
    <message>
        <source>a JSON object</source>
        <translation>ein JSON-Objekt</translation>
    </message>
    <message>
        <source>a JSON array</source>
        <translation>ein JSON-Array</translation>
    </message>
    <message>
        <source>given twice</source>
        <translation>doppelt angegeben</translation>
    </message>
    <message>
        <source>each field once</source>
        <translation>jedes Feld einmal</translation>
    </message>
    <message>
        <source>1 or 2</source>
        <translation>1 oder 2</translation>
    </message>
    <message>
        <source>not a field of the format</source>
        <translation>kein Feld des Formats</translation>
    </message>
    <message>
        <source>with a reference only</source>
        <translation>nur mit einer Referenz</translation>
    </message>
    <message>
        <source>a text, empty for none</source>
        <translation>ein Text, leer für keine</translation>
    </message>
    <message>
        <source>a date and time in ISO 8601</source>
        <translation>Datum und Uhrzeit nach ISO 8601</translation>
    </message>
    <message>
        <source>an object of the eight parameters</source>
        <translation>ein Objekt mit den acht Parametern</translation>
    </message>
    <message>
        <source>only the eight parameters</source>
        <translation>nur die acht Parameter</translation>
    </message>
    <message>
        <source>an array of whole numbers</source>
        <translation>ein Array ganzer Zahlen</translation>
    </message>
    <message>
        <source>%1 among them</source>
        <translation>%1 darunter</translation>
    </message>
    <message>
        <source>whole numbers only</source>
        <translation>nur ganze Zahlen</translation>
    </message>
    <message>
        <source>an object with the tolerance, the times and the readings</source>
        <translation>ein Objekt mit der Toleranz, den Zeiten und den Messwerten</translation>
    </message>
    <message>
        <source>only tolerance, ms, phase, current and output_voltage</source>
        <translation>nur tolerance, ms, phase, current und output_voltage</translation>
    </message>
    <message>
        <source>an object of a tolerance by channel</source>
        <translation>ein Objekt mit einer Toleranz je Kanal</translation>
    </message>
    <message>
        <source>only phase, current and output_voltage</source>
        <translation>nur phase, current und output_voltage</translation>
    </message>
    <message>
        <source>a whole number</source>
        <translation>eine ganze Zahl</translation>
    </message>
    <message>
        <source>%1 readings</source>
        <translation>%1 Messwerte</translation>
    </message>
    <message>
        <source>as many as the times, %1</source>
        <translation>so viele wie Zeiten, %1</translation>
    </message>
    <message>
        <source>%1 points</source>
        <translation>%1 Punkte</translation>
    </message>
    <message>
        <source>at least 2 points</source>
        <translation>mindestens 2 Punkte</translation>
    </message>
    <message>
        <source>%1 first</source>
        <translation>%1 als erste Zeit</translation>
    </message>
    <message>
        <source>0 first, the run&apos;s first status reply</source>
        <translation>0 als erste Zeit, die erste Statusantwort des Laufs</translation>
    </message>
    <message>
        <source>%1 after %2</source>
        <translation>%1 nach %2</translation>
    </message>
    <message>
        <source>times ascending</source>
        <translation>aufsteigende Zeiten</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>a tolerance for at least one channel</source>
        <translation>eine Toleranz für mindestens einen Kanal</translation>
    </message>
    <message>
        <source>a number in %1..%2</source>
        <translation>eine Zahl im Bereich %1..%2</translation>
    </message>
    <message>
        <source>a number of at least %1</source>
        <translation>eine Zahl von mindestens %1</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>eine Zahl</translation>
    </message>
    <message>
        <source>min %1 above max %2</source>
        <translation>min %1 über max %2</translation>
    </message>
    <message>
        <source>min at most max</source>
        <translation>min höchstens max</translation>
    </message>
    <message>
        <source>at least the outer min %1</source>
        <translation>mindestens das äußere min %1</translation>
    </message>
    <message>
        <source>at most the outer max %1</source>
        <translation>höchstens das äußere max %1</translation>
    </message>
    <message>
        <source>%1: %2; allowed: %3</source>
        <translation>%1: %2; zulässig: %3</translation>
    </message>
    <message>
        <source>Reference run: %1</source>
        <translation>Referenzlauf: %1</translation>
    </message>
    <message>
        <source>Reference run: none</source>
        <translation>Referenzlauf: keiner</translation>
    </message>
    <message>
        <source>%1 s, %2 readings</source>
        <translation>%1 s, %2 Messwerte</translation>
    </message>
    <message>
        <source>%1 s, %2 readings; tolerance %3</source>
        <translation>%1 s, %2 Messwerte; Toleranz %3</translation>
    </message>
</context>
<context>
    <name>Trend</name>
    <message>
        <source>%1 set to %2</source>
        <translation>%1 auf %2 gesetzt</translation>
    </message>
    <message>
        <source>Connected to %1</source>
        <translation>Verbunden mit %1</translation>
    </message>
    <message>
        <source>Connect to %1 failed: %2</source>
        <translation>Verbinden mit %1 fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>Line lost: %1</source>
        <translation>Verbindung verloren: %1</translation>
    </message>
    <message>
        <source>Line back</source>
        <translation>Verbindung wieder da</translation>
    </message>
    <message>
        <source>%1 not sent: %2</source>
        <translation>%1 nicht gesendet: %2</translation>
    </message>
    <message>
        <source>%1 not sent %2 times %3</source>
        <translation>%1 %2-mal nicht gesendet (%3)</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Lesen</translation>
    </message>
    <message>
        <source>Version %1 (%2)</source>
        <translation>Version %1 (%2)</translation>
    </message>
    <message>
        <source>Version not read</source>
        <translation>Version nicht gelesen</translation>
    </message>
    <message>
        <source>Run state %1</source>
        <translation>Betriebszustand %1</translation>
    </message>
    <message>
        <source>Output voltage %1, red</source>
        <translation>Ausgangsspannung %1, rot</translation>
    </message>
    <message>
        <source>Output voltage %1, below red</source>
        <translation>Ausgangsspannung %1, unter Rot</translation>
    </message>
    <message>
        <source>Run begun</source>
        <translation>Lauf begonnen</translation>
    </message>
    <message>
        <source>Run %1</source>
        <translation>Lauf %1</translation>
    </message>
    <message>
        <source>Run %1: %2</source>
        <translation>Lauf %1: %2</translation>
    </message>
    <message>
        <source>Recording to %1</source>
        <translation>Aufzeichnung nach %1</translation>
    </message>
    <message>
        <source>Recording stopped</source>
        <translation>Aufzeichnung beendet</translation>
    </message>
    <message>
        <source>%1 rows dropped</source>
        <translation>%1 Zeilen verworfen</translation>
    </message>
    <message>
        <source>pass</source>
        <translation>i. O.</translation>
    </message>
    <message>
        <source>suspect</source>
        <translation>fraglich</translation>
    </message>
    <message>
        <source>reject</source>
        <translation>n. i. O.</translation>
    </message>
    <message>
        <source>incomplete</source>
        <translation>unvollständig</translation>
    </message>
    <message>
        <source>%1: none read</source>
        <translation>%1: nichts gelesen</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>Record to</source>
        <translation>Aufzeichnen nach</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV-Dateien (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>1 min</source>
        <translation>1 min</translation>
    </message>
    <message>
        <source>10 min</source>
        <translation>10 min</translation>
    </message>
    <message>
        <source>60 min</source>
        <translation>60 min</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufzeichnen</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Ereignisse</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Strom</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>Spg.</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Bewertung</translation>
    </message>
    <message>
        <source>Means over the run; the row&apos;s tip has the extremes</source>
        <translation>Mittelwerte über den Lauf (Spg.: Ausgangsspannung); der Tooltip der Zeile nennt die Extremwerte</translation>
    </message>
    <message>
        <source>Against the process windows of the set in force; the row&apos;s tip has the limits it broke</source>
        <translation>Gegen die Prozessfenster des gültigen Satzes; der Tooltip der Zeile nennt die verletzten Grenzen</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>Läufe</translation>
    </message>
    <message>
        <source>Recording to %1: the file takes nothing</source>
        <translation>Aufzeichnung nach %1: die Datei nimmt nichts an</translation>
    </message>
    <message>
        <source>%1, %2 rows dropped</source>
        <translation>%1, %2 Zeilen verworfen</translation>
    </message>
    <message>
        <source>Not recording</source>
        <translation>Keine Aufzeichnung</translation>
    </message>
    <message>
        <source>Verdict: %1</source>
        <translation>Bewertung: %1</translation>
    </message>
    <message>
        <source>%1 of %2 status replies missing</source>
        <translation>%1 von %2 Statusantworten fehlen</translation>
    </message>
    <message>
        <source>Run from %1 for %2, ended: %3</source>
        <translation>Lauf ab %1, Dauer %2, Ende: %3</translation>
    </message>
    <message>
        <source>min / mean / max</source>
        <translation>min / Mittel / max</translation>
    </message>
    <message>
        <source>Frequency %1 Hz, power %2 %</source>
        <translation>Frequenz %1 Hz, Leistung %2 %</translation>
    </message>
    <message>
        <source>Runs (%1)</source>
        <translation>Läufe (%1)</translation>
    </message>
    <message>
        <source>Trend</source>
        <translation>Trend</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Line echoes the frames sent (RS-485 adapter without echo suppression)</source>
        <translation>Leitung gibt gesendete Telegramme als Echo zurück (RS-485-Adapter ohne Echounterdrückung)</translation>
    </message>
    <message>
        <source>MQTT connected to %1</source>
        <translation>MQTT verbunden mit %1</translation>
    </message>
    <message>
        <source>MQTT lost: %1</source>
        <translation>MQTT getrennt: %1</translation>
    </message>
    <message>
        <source>Alarm %1 %2</source>
        <translation>Alarm „%1“: %2</translation>
    </message>
    <message>
        <source>%1 %2 not sent: %3</source>
        <translation>%1 %2 nicht gesendet: %3</translation>
    </message>
    <message>
        <source>Take as reference…</source>
        <translation>Als Referenz übernehmen…</translation>
    </message>
    <message>
        <source>Reference run</source>
        <translation>Referenzlauf</translation>
    </message>
    <message>
        <source>The readings of this run are no longer kept.</source>
        <translation>Die Messwerte dieses Laufs werden nicht mehr vorgehalten.</translation>
    </message>
    <message>
        <source>Take the run from %1 (%2, %3) as the reference? Its curves become the band that later runs are compared with, and Save set keeps it with the set.</source>
        <translation>Den Lauf von %1 (%2, %3) als Referenz übernehmen? Seine Kurven werden zum Band, mit dem spätere Läufe verglichen werden, und „Speichern“ legt ihn mit dem Satz ab.</translation>
    </message>
    <message>
        <source>in %1 s</source>
        <translation>in %1 s</translation>
    </message>
</context>
<context>
    <name>TrendPage</name>
    <message>
        <source>Show the last %1</source>
        <translation>Die letzten %1 zeigen</translation>
    </message>
    <message>
        <source>Hold the picture; the readings go on being collected and recorded. Pressed again, it shows now</source>
        <translation>Bild anhalten; die Messwerte werden weiter gesammelt und aufgezeichnet. Erneut gedrückt, zeigt es die Gegenwart</translation>
    </message>
    <message>
        <source>Record the readings, events and runs to files, or stop recording (%1)</source>
        <translation>Messwerte, Ereignisse und Läufe in Dateien aufzeichnen oder die Aufzeichnung beenden (%1)</translation>
    </message>
    <message>
        <source>Trend</source>
        <translation>Trend</translation>
    </message>
    <message>
        <source>Events and runs</source>
        <translation>Ereignisse und Läufe</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Ereignisse</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>Läufe</translation>
    </message>
</context>
<context>
    <name>TrendView</name>
    <message>
        <source>%1: no reading</source>
        <translation>%1: kein Messwert</translation>
    </message>
    <message>
        <source>%1: %2, old</source>
        <translation>%1: %2, veraltet</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>Typing</name>
    <message>
        <source>not a number</source>
        <translation>keine Zahl</translation>
    </message>
    <message>
        <source>whole numbers only</source>
        <translation>nur ganze Zahlen</translation>
    </message>
    <message>
        <source>not in %1..%2</source>
        <translation>nicht in %1..%2</translation>
    </message>
    <message>
        <source>steps of %1 %2</source>
        <translation>Schritte von %1 %2</translation>
    </message>
</context>
</TS>
