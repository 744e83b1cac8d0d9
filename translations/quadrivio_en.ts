<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>platform</name>
    <message>
        <source>il file non esiste</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>accesso negato</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>il disco è pieno</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>il file è di sola lettura</source>
        <translation>the file is read-only</translation>
    </message>
    <message>
        <source>il file è in uso da un altro programma</source>
        <translation>the file is in use by another program</translation>
    </message>
    <message>
        <source>non è un file regolare</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>è un collegamento simbolico</source>
        <translation>it is a symbolic link</translation>
    </message>
    <message>
        <source>è un collegamento fisico: lo stesso file ha anche un altro nome</source>
        <translation>it is a hard link: the same file also has another name</translation>
    </message>
    <message>
        <source>il file non è aperto</source>
        <translation>the file is not open</translation>
    </message>
</context>
</TS>
