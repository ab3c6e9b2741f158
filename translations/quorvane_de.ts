<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Errors</name>
    <message>
        <source>An unknown error occurred</source>
        <translation>Ein unbekannter Fehler ist aufgetreten</translation>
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
        <translation>keine Verbindung</translation>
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
        <source>A read pass has yet to bring in the generator's values: the set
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
        <source>Poti</source>
        <translation>Poti</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Bewertung</translation>
    </message>
    <message>
        <source>Means over the run; the row's tip has the extremes</source>
        <translation>Mittelwerte über den Lauf (Spg.: Ausgangsspannung); der Tooltip der Zeile nennt die Extremwerte</translation>
    </message>
    <message>
        <source>Against the process windows of the set in force; the row's tip has the limits it broke</source>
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
