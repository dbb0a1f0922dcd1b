<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English plural forms only: the source texts count with %n, and this file
     says how English says one and many. Other languages get files of their own. -->
<TS version="2.1" language="en">
<context>
    <name>LogPanel</name>
    <message numerus="yes">
        <source>%Ln QSO(s) shown</source>
        <translation>
            <numerusform>%Ln QSO shown</numerusform>
            <numerusform>%Ln QSOs shown</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln QSO(s)</source>
        <translation>
            <numerusform>%Ln QSO</numerusform>
            <numerusform>%Ln QSOs</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln card(s) for %1</source>
        <translation>
            <numerusform>%Ln card for %1</numerusform>
            <numerusform>%Ln cards for %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MakeCardsDialog</name>
    <message numerus="yes">
        <source>The %Ln card(s) of the QSOs shown</source>
        <translation>
            <numerusform>The card of the QSOs shown</numerusform>
            <numerusform>The %Ln cards of the QSOs shown</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The cards of the %Ln selected QSO(s)</source>
        <translation>
            <numerusform>The cards of the selected QSO</numerusform>
            <numerusform>The cards of the %Ln selected QSOs</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LogCommands</name>
    <message numerus="yes">
        <source>The %Ln QSO(s) that were read are shown.</source>
        <translation>
            <numerusform>The QSO that was read is shown.</numerusform>
            <numerusform>The %Ln QSOs that were read are shown.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CardsSummary</name>
    <message numerus="yes">
        <source>Made %Ln card(s) for %1%2%3.</source>
        <translation>
            <numerusform>Made %Ln card for %1%2%3.</numerusform>
            <numerusform>Made %Ln cards for %1%2%3.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Stopped after %1 of %Ln card(s), for %2%3%4.</source>
        <translation>
            <numerusform>Stopped after %1 of %Ln card, for %2%3%4.</numerusform>
            <numerusform>Stopped after %1 of %Ln cards, for %2%3%4.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln QSO(s)</source>
        <translation>
            <numerusform>%Ln QSO</numerusform>
            <numerusform>%Ln QSOs</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MarkAsSent</name>
    <message numerus="yes">
        <source>Mark %Ln QSO(s) as sent in %1?</source>
        <translation>
            <numerusform>Mark %Ln QSO as sent in %1?</numerusform>
            <numerusform>Mark %Ln QSOs as sent in %1?</numerusform>
        </translation>
    </message>
</context>
</TS>
