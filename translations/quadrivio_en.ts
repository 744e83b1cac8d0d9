<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>BulkRatingLabels</name>
    <message>
        <source>da %1-%2 a %3-%4</source>
        <translation>from %1-%2 to %3-%4</translation>
    </message>
    <message>
        <source>2ª %1</source>
        <translation>2nd %1</translation>
    </message>
    <message>
        <source>Modifiche Globali: %1 %2</source>
        <translation>Global changes: %1 %2</translation>
    </message>
    <message>
        <source>Modifiche Globali: %1 %2 (%3)</source>
        <translation>Global changes: %1 %2 (%3)</translation>
    </message>
    <message>
        <source>«Min Originale» e «Max Originale» sono uguali (%1): la riproporzione dividerebbe per zero. Non è stato modificato nessun valore.</source>
        <translation>“Original min” and “Original max” are equal (%1): rescaling would divide by zero. No value was changed.</translation>
    </message>
    <message>
        <source>Overall</source>
        <translation>Overall</translation>
    </message>
    <message>
        <source>Player Value</source>
        <translation>Player Value</translation>
    </message>
    <message>
        <source>Tiro da 2</source>
        <translation>2-pt shot</translation>
    </message>
    <message>
        <source>Tiro da 3</source>
        <translation>3-pt shot</translation>
    </message>
    <message>
        <source>Tiro Libero</source>
        <translation>Free throw</translation>
    </message>
    <message>
        <source>Schiacciata</source>
        <translation>Dunk</translation>
    </message>
    <message>
        <source>Stoppata</source>
        <translation>Block</translation>
    </message>
    <message>
        <source>Rimbalzo Offensivo</source>
        <translation>Offensive rebound</translation>
    </message>
    <message>
        <source>Rimbalzo Difensivo</source>
        <translation>Defensive rebound</translation>
    </message>
    <message>
        <source>Passaggio</source>
        <translation>Passing</translation>
    </message>
    <message>
        <source>Capacità Offensiva</source>
        <translation>Offensive ability</translation>
    </message>
    <message>
        <source>Capacità Difensiva</source>
        <translation>Defensive ability</translation>
    </message>
    <message>
        <source>Rubare Palla</source>
        <translation>Steal</translation>
    </message>
    <message>
        <source>Velocità</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Rapidità</source>
        <translation>Quickness</translation>
    </message>
    <message>
        <source>Salto</source>
        <translation>Jumping</translation>
    </message>
    <message>
        <source>Dribbling</source>
        <translation>Dribbling</translation>
    </message>
    <message>
        <source>Forza</source>
        <translation>Strength</translation>
    </message>
    <message>
        <source>Robustezza</source>
        <translation>Durability</translation>
    </message>
    <message>
        <source>Distanza Tiro</source>
        <translation>Shooting range</translation>
    </message>
    <message>
        <source>Funzione Primaria</source>
        <translation>Primary role</translation>
    </message>
    <message>
        <source>Fatica</source>
        <translation>Fatigue</translation>
    </message>
    <message>
        <source>Inside Score</source>
        <translation>Inside Score</translation>
    </message>
    <message>
        <source>ThreePTAtt</source>
        <translation>ThreePTAtt</translation>
    </message>
    <message>
        <source>ThreePTSty</source>
        <translation>ThreePTSty</translation>
    </message>
    <message>
        <source>Clutch</source>
        <translation>Clutch</translation>
    </message>
    <message>
        <source>ScoreArea</source>
        <translation>ScoreArea</translation>
    </message>
    <message>
        <source>DunkPack</source>
        <translation>DunkPack</translation>
    </message>
    <message>
        <source>Alchimia</source>
        <translation>Chemistry</translation>
    </message>
    <message>
        <source>High Flyer</source>
        <translation>High Flyer</translation>
    </message>
    <message>
        <source>Play Maker</source>
        <translation>Play Maker</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>Shooter</source>
        <translation>Shooter</translation>
    </message>
    <message>
        <source>Inside Scorer</source>
        <translation>Inside Scorer</translation>
    </message>
    <message>
        <source>Outside Scorer</source>
        <translation>Outside Scorer</translation>
    </message>
    <message>
        <source>Inside Stopper</source>
        <translation>Inside Stopper</translation>
    </message>
    <message>
        <source>Outside Stopper</source>
        <translation>Outside Stopper</translation>
    </message>
</context>
<context>
    <name>CdxKeys</name>
    <message>
        <source>è più corto dell&apos;intestazione di un indice</source>
        <translation>it is shorter than the header of an index</translation>
    </message>
    <message>
        <source>non è un indice composto compatto</source>
        <translation>it is not a compact compound index</translation>
    </message>
    <message>
        <source>la lunghezza delle chiavi della directory dei tag (%1) non è valida</source>
        <translation>the key length of the tag directory (%1) is not valid</translation>
    </message>
    <message>
        <source>un nodo della directory dei tag è fuori dal file (posizione %1)</source>
        <translation>a node of the tag directory lies outside the file (position %1)</translation>
    </message>
    <message>
        <source>la directory dei tag contiene un ciclo</source>
        <translation>the tag directory contains a cycle</translation>
    </message>
    <message>
        <source>un nodo della directory dei tag dichiara troppe chiavi (%1)</source>
        <translation>a node of the tag directory declares too many keys (%1)</translation>
    </message>
    <message>
        <source>un nodo foglia della directory dei tag non è valido</source>
        <translation>a leaf node of the tag directory is not valid</translation>
    </message>
    <message>
        <source>una chiave della directory dei tag non è valida</source>
        <translation>a key of the tag directory is not valid</translation>
    </message>
    <message>
        <source>l&apos;intestazione del tag %1 è fuori dal file</source>
        <translation>the header of tag %1 lies outside the file</translation>
    </message>
    <message>
        <source>il tag %1 non ha un&apos;espressione chiave leggibile</source>
        <translation>tag %1 has no readable key expression</translation>
    </message>
</context>
<context>
    <name>CellValues</name>
    <message>
        <source>è %1 in un roster e %2 nell&apos;altro</source>
        <translation>it is %1 in one roster and %2 in the other</translation>
    </message>
    <message>
        <source>accetta il valore nullo in un roster e non nell&apos;altro</source>
        <translation>it takes the null value in one roster and not in the other</translation>
    </message>
    <message>
        <source>è binaria in un roster e non nell&apos;altro</source>
        <translation>it is binary in one roster and not in the other</translation>
    </message>
    <message>
        <source>i testi sono nella codifica %1 in un roster e %2 nell&apos;altro</source>
        <translation>the texts are in the encoding %1 in one roster and %2 in the other</translation>
    </message>
    <message>
        <source>la colonna %1 è di tipo %2, che una patch non porta</source>
        <translation>the column %1 is of type %2, which a patch does not carry</translation>
    </message>
    <message>
        <source>la colonna %1 di tipo %2 non può contenere il valore nullo</source>
        <translation>the column %1 of type %2 cannot hold the null value</translation>
    </message>
    <message>
        <source>il testo «%1» ha caratteri che la codifica %2 della tabella non ha</source>
        <translation>the text “%1” has characters that the table&apos;s encoding %2 lacks</translation>
    </message>
    <message>
        <source>il testo «%1» è più lungo della colonna %2 (%3 caratteri su %4)</source>
        <translation>the text “%1” is longer than the column %2 (%3 characters of %4)</translation>
    </message>
    <message>
        <source>«%1» non è un numero</source>
        <translation>“%1” is not a number</translation>
    </message>
    <message>
        <source>«%1» non è un intero di 32 bit</source>
        <translation>“%1” is not a 32-bit integer</translation>
    </message>
    <message>
        <source>«%1» non è un valore logico (T, F, Y, N, ?)</source>
        <translation>“%1” is not a logical value (T, F, Y, N, ?)</translation>
    </message>
    <message>
        <source>«%1» non è una data AAAAMMGG</source>
        <translation>“%1” is not a date YYYYMMDD</translation>
    </message>
</context>
<context>
    <name>ComparisonChartsPage</name>
    <message>
        <source>it_IT</source>
        <comment>the locale of the charts&apos; numbers</comment>
        <translation>en_US</translation>
    </message>
    <message>
        <source>Squadra %1</source>
        <translation>Team %1</translation>
    </message>
    <message>
        <source>Media per squadra</source>
        <translation>Average by team</translation>
    </message>
    <message>
        <source>Vecchio</source>
        <translation>Old</translation>
    </message>
    <message>
        <source>Nuovo</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Vecchio roster</source>
        <translation>Old roster</translation>
    </message>
    <message>
        <source>Nuovo roster</source>
        <translation>New roster</translation>
    </message>
    <message>
        <source>Squadra (variazione della media)</source>
        <translation>Team (change of the average)</translation>
    </message>
    <message>
        <source>Media di %1</source>
        <translation>Average %1</translation>
    </message>
    <message>
        <source>Distribuzione delle variazioni</source>
        <translation>Distribution of the changes</translation>
    </message>
    <message>
        <source>In calo</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Invariati</source>
        <translation>Unchanged</translation>
    </message>
    <message>
        <source>In crescita</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Variazione di %1 (nuovo meno vecchio)</source>
        <translation>Change of %1 (new minus old)</translation>
    </message>
    <message>
        <source>Giocatori</source>
        <translation>Players</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Rating</translation>
    </message>
    <message>
        <source>Crea file PNG</source>
        <translation>Create PNG files</translation>
    </message>
    <message numerus="yes">
        <source>%1
Vecchio roster %2, nuovo roster %3 (%4)
%n giocatori; un clic li mostra nell&apos;elenco</source>
        <translation>
            <numerusform>%1
Old roster %2, new roster %3 (%4)
%n player; a click lists him</numerusform>
            <numerusform>%1
Old roster %2, new roster %3 (%4)
%n players; a click lists them</numerusform>
        </translation>
    </message>
    <message>
        <source>sotto -%1</source>
        <translation>below -%1</translation>
    </message>
    <message>
        <source>oltre +%1</source>
        <translation>beyond +%1</translation>
    </message>
    <message numerus="yes">
        <source>Variazione %1: %n giocatori</source>
        <translation>
            <numerusform>Change %1: %n player</numerusform>
            <numerusform>Change %1: %n players</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n giocatori confrontati; esclusi %1 senza vecchio record</source>
        <translation>
            <numerusform>%n player compared; %1 without an old record left out</numerusform>
            <numerusform>%n players compared; %1 without an old record left out</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n giocatori confrontati</source>
        <translation>
            <numerusform>%n player compared</numerusform>
            <numerusform>%n players compared</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ComparisonGrid</name>
    <message>
        <source>Scegliere le cartelle dei roster «Vecchio» e «Nuovo» con i pulsanti &quot;...&quot; in alto, poi &quot;Aggiorna Percorsi&quot;.</source>
        <translation>Choose the folders of the “Old” and “New” rosters with the &quot;...&quot; buttons above, then &quot;Refresh folders&quot;.</translation>
    </message>
    <message>
        <source>Nuovo</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Vecchio</source>
        <translation>Old</translation>
    </message>
    <message>
        <source>Differenza</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>Confronto</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Player 1</source>
        <translation>Player 1</translation>
    </message>
    <message>
        <source>Player 2</source>
        <translation>Player 2</translation>
    </message>
    <message>
        <source>P1-P2</source>
        <translation>P1-P2</translation>
    </message>
</context>
<context>
    <name>ConflictListModel</name>
    <message>
        <source>Tabella</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Giocatore</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Squadra</source>
        <translation>Team</translation>
    </message>
    <message>
        <source>Colonna</source>
        <translation>Column</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>Mio</source>
        <translation>Mine</translation>
    </message>
    <message>
        <source>Altro</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Scelta</source>
        <translation>Choice</translation>
    </message>
    <message>
        <source>(senza squadra)</source>
        <translation>(no team)</translation>
    </message>
    <message>
        <source>(squadra)</source>
        <translation>(team)</translation>
    </message>
    <message>
        <source>(nessuna)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>M: il valore del mio; A: quello dell&apos;altro; Spazio: l&apos;altro dei due. Anche con un doppio clic sul valore.</source>
        <translation>M: Mine&apos;s value; A: Other&apos;s; Space: the other of the two. Also with a double click on the value.</translation>
    </message>
</context>
<context>
    <name>CsvExport</name>
    <message>
        <source>Si e&apos; verificato un errore, impossibile finire l&apos;esportazione
%1</source>
        <translation>An error occurred, the export could not be finished
%1</translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Esportazione completata con successo in %1</source>
        <translation>Export completed successfully in %1</translation>
    </message>
    <message>
        <source>
e in </source>
        <translation>
and in </translation>
    </message>
    <message>
        <source>Elaborare</source>
        <translation>Export</translation>
    </message>
</context>
<context>
    <name>DbfTable</name>
    <message>
        <source>è una cartella</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>è un collegamento simbolico che non porta a nessun file (interrotto o circolare)</source>
        <translation>it is a symbolic link that leads to no file (broken or circular)</translation>
    </message>
    <message>
        <source>è un file speciale (una FIFO, un socket o un dispositivo)</source>
        <translation>it is a special file (a FIFO, a socket or a device)</translation>
    </message>
    <message>
        <source>Il file %1 è danneggiato: %2.</source>
        <translation>The file %1 is damaged: %2.</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>l&apos;intestazione dichiara un indice strutturale (.cdx) che non si trova, quindi non si sa quali colonne lo tengono aggiornato</source>
        <translation>the header declares a structural index (.cdx) that cannot be found, so it is not known which columns keep it up to date</translation>
    </message>
    <message>
        <source>l&apos;indice %1 non si può leggere (%2)</source>
        <translation>the index %1 cannot be read (%2)</translation>
    </message>
    <message>
        <source>l&apos;indice %1 non si può interpretare (%2), quindi non si sa quali colonne usano le sue chiavi</source>
        <translation>the index %1 cannot be interpreted (%2), so it is not known which columns its keys use</translation>
    </message>
    <message>
        <source>la usa la chiave del tag %1 dell&apos;indice %2 (%3)</source>
        <translation>the key of tag %1 of the index %2 uses it (%3)</translation>
    </message>
    <message>
        <source>Il file %1 non si può aprire: %2.</source>
        <translation>The file %1 cannot be opened: %2.</translation>
    </message>
    <message>
        <source>Il file %1 non si può leggere: %2.</source>
        <translation>The file %1 cannot be read: %2.</translation>
    </message>
    <message>
        <source>La tabella %1 non ha il %2: i record sono %3.</source>
        <translation>The table %1 has no %2: it has %3 records.</translation>
    </message>
    <message>
        <source>La tabella %1 non ha la colonna n. %2.</source>
        <translation>The table %1 has no column no. %2.</translation>
    </message>
    <message>
        <source>Il file %1 non esiste (%2).</source>
        <translation>The file %1 does not exist (%2).</translation>
    </message>
    <message>
        <source>Il file %1 non è un file regolare: %2 (%3).</source>
        <translation>The file %1 is not a regular file: %2 (%3).</translation>
    </message>
    <message>
        <source>Il nome di tabella «%1» non è valido: sono ammessi solo lettere, cifre e il carattere _.</source>
        <translation>The table name “%1” is not valid: only letters, digits and the character _ are allowed.</translation>
    </message>
    <message>
        <source>Il file %1 non c&apos;è più (%2): è stato spostato o cancellato dopo la lettura. Non è stato scritto nulla.</source>
        <translation>The file %1 is gone (%2): it was moved or deleted after it was read. Nothing was written.</translation>
    </message>
    <message>
        <source>scrittura interrotta</source>
        <translation>write interrupted</translation>
    </message>
    <message>
        <source>Il file %1 è stato modificato da un altro programma dopo la lettura: va riletto. Non è stato scritto nulla.</source>
        <translation>The file %1 was changed by another program after it was read: it must be read again. Nothing was written.</translation>
    </message>
    <message>
        <source>Non si può scrivere nel file %1 (%2, colonna %3): %4. Non è stato scritto nulla.</source>
        <translation>Cannot write to the file %1 (%2, column %3): %4. Nothing was written.</translation>
    </message>
    <message>
        <source>%1, e l&apos;indice resterebbe non aggiornato</source>
        <translation>%1, and the index would be left out of date</translation>
    </message>
    <message>
        <source>il record è cancellato</source>
        <translation>the record is deleted</translation>
    </message>
    <message>
        <source>Le scritture preparate per il file %1 non sono del file %2.</source>
        <translation>The writes prepared for the file %1 are not for the file %2.</translation>
    </message>
    <message>
        <source>la colonna %1 di tipo %2 non può contenere il valore nullo</source>
        <translation>the column %1 of type %2 cannot hold the null value</translation>
    </message>
    <message>
        <source>Il file %1 non si è potuto aggiornare: %2.</source>
        <translation>The file %1 could not be updated: %2.</translation>
    </message>
    <message>
        <source>non c&apos;è più (%1): è stato spostato o cancellato dopo la lettura; non è stato scritto nulla</source>
        <translation>it is gone (%1): it was moved or deleted after it was read; nothing was written</translation>
    </message>
    <message>
        <source>il file %1 è di sola lettura; non è stato scritto nulla</source>
        <translation>the file %1 is read-only; nothing was written</translation>
    </message>
    <message>
        <source>non si può aprire in scrittura (%1); non è stato scritto nulla</source>
        <translation>it cannot be opened for writing (%1); nothing was written</translation>
    </message>
    <message>
        <source>è cambiato sul disco dopo l&apos;apertura (%1 byte invece di %2); non è stato scritto nulla</source>
        <translation>it changed on the disk after it was opened (%1 bytes instead of %2); nothing was written</translation>
    </message>
    <message>
        <source>il giornale %1 non si è potuto scrivere (%2); non è stato scritto nulla</source>
        <translation>the journal %1 could not be written (%2); nothing was written</translation>
    </message>
    <message>
        <source>la scrittura non è riuscita (%1); il file è come prima</source>
        <translation>the write failed (%1); the file is as it was</translation>
    </message>
    <message>
        <source>la scrittura non è riuscita (%1); il giornale %2 riporterà il file com&apos;era alla prossima apertura</source>
        <translation>the write failed (%1); the journal %2 will bring the file back to what it was at the next open</translation>
    </message>
    <message>
        <source>Il file %1 non ha i byte da %2 a %3 che la modifica indica: non è stato scritto nulla.</source>
        <translation>The file %1 does not have the bytes %2 to %3 that the change names: nothing was written.</translation>
    </message>
    <message>
        <source>Il file %1 non contiene più, dal byte %2, i byte attesi: è stato cambiato dopo. Non è stato scritto nulla.</source>
        <translation>The file %1 no longer holds the expected bytes from byte %2: it was changed since. Nothing was written.</translation>
    </message>
    <message>
        <source>record n. %1</source>
        <translation>record %1</translation>
    </message>
    <message>
        <source>il campo %1 (n. %2)</source>
        <translation>the field %1 (no. %2)</translation>
    </message>
    <message>
        <source>la lunghezza dell&apos;intestazione (%1) non basta per i campi</source>
        <translation>the header length (%1) is too short for the fields</translation>
    </message>
    <message>
        <source>manca il terminatore 0x0D dei campi entro la lunghezza dell&apos;intestazione (%1)</source>
        <translation>the fields&apos; terminator 0x0D is missing within the header length (%1)</translation>
    </message>
    <message>
        <source>non ha nessun campo</source>
        <translation>it has no field</translation>
    </message>
    <message>
        <source>%1 ha lunghezza 0</source>
        <translation>%1 has length 0</translation>
    </message>
    <message>
        <source>%1 va oltre la lunghezza del record (%2)</source>
        <translation>%1 goes beyond the record length (%2)</translation>
    </message>
    <message>
        <source>il campo n. %1 non ha nome</source>
        <translation>the field no. %1 has no name</translation>
    </message>
    <message>
        <source>%1 ha il tipo sconosciuto %2</source>
        <translation>%1 has the unknown type %2</translation>
    </message>
    <message>
        <source>%1 di tipo %2 è lungo %3 byte invece di %4</source>
        <translation>%1 of type %2 is %3 bytes long instead of %4</translation>
    </message>
    <message>
        <source>ha campi che possono essere nulli ma manca il campo _NullFlags</source>
        <translation>it has fields that may be null but no _NullFlags field</translation>
    </message>
    <message>
        <source>il campo _NullFlags (%1 byte) è troppo corto per %2 bit</source>
        <translation>the _NullFlags field (%1 bytes) is too short for %2 bits</translation>
    </message>
    <message>
        <source>dichiara %1 record ma la sua lunghezza ne contiene solo %2</source>
        <translation>it declares %1 records but its length holds only %2</translation>
    </message>
    <message>
        <source>dichiara %1 record ma è lungo %2 byte invece di %3</source>
        <translation>it declares %1 records but it is %2 bytes long instead of %3</translation>
    </message>
    <message>
        <source>Il file %1 non si può usare: due campi hanno il nome %2 (n. %3 «%4» e n. %5 «%6»; maiuscole e minuscole non contano).</source>
        <translation>The file %1 cannot be used: two fields have the name %2 (no. %3 “%4” and no. %5 “%6”; upper and lower case do not count).</translation>
    </message>
    <message>
        <source>è lungo %1 byte, meno dei 32 di un&apos;intestazione</source>
        <translation>it is %1 bytes long, less than the 32 of a header</translation>
    </message>
    <message>
        <source>la versione 0x%1 non è quella di una tabella dBase o FoxPro</source>
        <translation>the version 0x%1 is not that of a dBase or FoxPro table</translation>
    </message>
    <message>
        <source>la lunghezza dell&apos;intestazione (%1) supera quella del file (%2)</source>
        <translation>the header length (%1) exceeds the file&apos;s (%2)</translation>
    </message>
    <message>
        <source>il %1 inizia con %2 invece che con uno spazio o &apos;*&apos;</source>
        <translation>%1 starts with %2 instead of a blank or &apos;*&apos;</translation>
    </message>
    <message>
        <source>Il file %1 ha un valore non valido nel %2, colonna %3: %4 %5.</source>
        <translation>The file %1 has an invalid value in %2, column %3: %4 %5.</translation>
    </message>
    <message>
        <source>(lunghezza %1 oltre il campo)</source>
        <translation>(length %1 beyond the field)</translation>
    </message>
    <message>
        <source>(segno di valore troppo grande per il campo)</source>
        <translation>(mark of a value too large for the field)</translation>
    </message>
    <message>
        <source>non è un numero</source>
        <translation>is not a number</translation>
    </message>
    <message>
        <source>non è un valore logico</source>
        <translation>is not a logical value</translation>
    </message>
    <message>
        <source>non è una data e ora</source>
        <translation>is not a date and time</translation>
    </message>
    <message>
        <source>Il giornale %1 di una scrittura interrotta non si può leggere (%2): il file %3 è stato lasciato com&apos;è.</source>
        <translation>The journal %1 of an interrupted write cannot be read (%2): the file %3 was left as it is.</translation>
    </message>
    <message>
        <source>Non si può scrivere nella tabella %1: accanto c&apos;è %2, che ha il nome del giornale di una versione precedente ma %3, e non viene né letto né toccato. Non è stato scritto nulla; per scrivere nella tabella va tolto dalla cartella.</source>
        <translation>Cannot write to the table %1: beside it is %2, which has the name of an earlier version&apos;s journal but %3, and it is neither read nor touched. Nothing was written; to write to the table, remove it from the folder.</translation>
    </message>
    <message>
        <source>il giornale è di un file di %1 byte, %2 ne ha %3</source>
        <translation>the journal is of a file of %1 bytes, %2 has %3</translation>
    </message>
    <message>
        <source>Il file %1 va ripristinato dal giornale di una scrittura interrotta (%2), ma è di sola lettura.</source>
        <translation>The file %1 must be restored from the journal of an interrupted write (%2), but it is read-only.</translation>
    </message>
    <message>
        <source>Il file %1 va ripristinato dal giornale di una scrittura interrotta (%2), ma non si può aprire in scrittura: %3.</source>
        <translation>The file %1 must be restored from the journal of an interrupted write (%2), but it cannot be opened for writing: %3.</translation>
    </message>
    <message>
        <source>a %1 byte dall&apos;inizio %2 non ha né i byte di prima né quelli della scrittura interrotta</source>
        <translation>%1 bytes from the start, %2 has neither the earlier bytes nor those of the interrupted write</translation>
    </message>
    <message>
        <source>Il file %1 non si è potuto ripristinare dal giornale %2: %3. Il giornale resta al suo posto.</source>
        <translation>The file %1 could not be restored from the journal %2: %3. The journal stays where it is.</translation>
    </message>
    <message>
        <source>Il file %1 ripristinato dal giornale non si è potuto salvare su disco (%2). Il giornale resta al suo posto.</source>
        <translation>The file %1, restored from the journal, could not be saved to the disk (%2). The journal stays where it is.</translation>
    </message>
    <message>
        <source>Il giornale %1 di una scrittura interrotta non si è potuto chiudere (%2): il file %3 va riaperto.</source>
        <translation>The journal %1 of an interrupted write could not be closed (%2): the file %3 must be opened again.</translation>
    </message>
    <message>
        <source>Il giornale %1 di una scrittura interrotta non è del file %2 com&apos;è ora (%3), e nella cartella non si può scrivere per metterlo da parte: il file non è stato letto.</source>
        <translation>The journal %1 of an interrupted write is not of the file %2 as it is now (%3), and the folder cannot be written to set it aside: the file was not read.</translation>
    </message>
    <message>
        <source>Il giornale %1 di una scrittura interrotta non è del file %2 com&apos;è ora (%3), e non si è potuto mettere da parte: il file è stato lasciato com&apos;è.</source>
        <translation>The journal %1 of an interrupted write is not of the file %2 as it is now (%3), and it could not be set aside: the file was left as it is.</translation>
    </message>
    <message>
        <source>Il giornale %1 di una scrittura interrotta non è del file %2 com&apos;è ora (%3: forse al suo posto è stato messo un altro file). Il file è stato lasciato com&apos;è e il giornale è stato messo da parte come %4; la prossima apertura userà il file così com&apos;è.</source>
        <translation>The journal %1 of an interrupted write is not of the file %2 as it is now (%3: perhaps another file was put in its place). The file was left as it is and the journal was set aside as %4; the next open will use the file as it is.</translation>
    </message>
</context>
<context>
    <name>DbfWriter</name>
    <message>
        <source>Non si può creare il file %1: %2.</source>
        <translation>Cannot create the file %1: %2.</translation>
    </message>
    <message>
        <source>la code page %1 non è gestita</source>
        <translation>the code page %1 is not supported</translation>
    </message>
    <message>
        <source>una tabella ha almeno una colonna</source>
        <translation>a table has at least one column</translation>
    </message>
    <message>
        <source>la colonna %1</source>
        <translation>the column %1</translation>
    </message>
    <message>
        <source>il nome di colonna «%1» non va: da 1 a 10 lettere, cifre o _ in ASCII, e una lettera all&apos;inizio</source>
        <translation>the column name “%1” will not do: 1 to 10 ASCII letters, digits or _, with a letter first</translation>
    </message>
    <message>
        <source>la colonna %1 compare due volte</source>
        <translation>the column %1 appears twice</translation>
    </message>
    <message>
        <source>%1 ha il tipo %2, che questa tabella non ammette (%3)</source>
        <translation>%1 has the type %2, which this table does not allow (%3)</translation>
    </message>
    <message>
        <source>%1 può essere nulla, ma una tabella dBase III non ha valori nulli</source>
        <translation>%1 may be null, but a dBase III table has no null values</translation>
    </message>
    <message>
        <source>%1 è lunga %2: un campo C va da 1 a 254</source>
        <translation>%1 is %2 long: a C field takes 1 to 254</translation>
    </message>
    <message>
        <source>%1 ha lunghezza %2 e %3 decimali: un campo numerico va da 1 a 20, con i decimali che lasciano posto a una cifra e al punto</source>
        <translation>%1 has length %2 and %3 decimals: a numeric field takes 1 to 20, with decimals that leave room for a digit and the point</translation>
    </message>
    <message>
        <source>%1 ha %2 decimali</source>
        <translation>%1 has %2 decimals</translation>
    </message>
    <message>
        <source>troppe colonne o colonne troppo larghe per un record</source>
        <translation>too many columns, or columns too wide, for a record</translation>
    </message>
    <message>
        <source>la riga n. %1 ha %2 valori per %3 colonne</source>
        <translation>the row no. %1 has %2 values for %3 columns</translation>
    </message>
    <message>
        <source>riga n. %1, colonna %2</source>
        <translation>row no. %1, column %2</translation>
    </message>
    <message>
        <source>%1: il testo «%2» ha caratteri che la code page %3 non ha</source>
        <translation>%1: the text “%2” has characters that the code page %3 lacks</translation>
    </message>
    <message>
        <source>%1: il testo «%2» è più lungo dei %3 caratteri della colonna</source>
        <translation>%1: the text “%2” is longer than the column&apos;s %3 characters</translation>
    </message>
    <message>
        <source>%1: il testo «%2» non va in una colonna di tipo %3</source>
        <translation>%1: the text “%2” does not fit a column of type %3</translation>
    </message>
</context>
<context>
    <name>DsnFile</name>
    <message>
        <source>Il percorso «%1» contiene un a capo e non può essere scritto in %2: il file non è stato modificato.</source>
        <translation>The path “%1” holds a line break and cannot be written into %2: the file was not changed.</translation>
    </message>
    <message>
        <source>Impossibile scrivere il file %1: %2. Il file precedente non è stato modificato.</source>
        <translation>Cannot write the file %1: %2. The previous file was not changed.</translation>
    </message>
    <message>
        <source>Impossibile aprire il file DSN %1: %2.</source>
        <translation>Cannot open the DSN file %1: %2.</translation>
    </message>
    <message>
        <source>Il file DSN %1 non indica la cartella del database (manca la riga SourceDB).</source>
        <translation>The DSN file %1 does not name the database folder (the SourceDB line is missing).</translation>
    </message>
</context>
<context>
    <name>ExportFolderBox</name>
    <message>
        <source>Percorso esportazione</source>
        <translation>Export folder</translation>
    </message>
    <message>
        <source>Crea file CSV</source>
        <translation>Create CSV file</translation>
    </message>
    <message>
        <source>Directory File Esportazione CSV</source>
        <translation>Folder of the CSV export files</translation>
    </message>
</context>
<context>
    <name>FieldCodec</name>
    <message>
        <source>il valore %1 non è un numero finito</source>
        <translation>the value %1 is not a finite number</translation>
    </message>
    <message>
        <source>il valore %1 non entra nella colonna %2 di tipo %3</source>
        <translation>the value %1 does not fit the column %2 of type %3</translation>
    </message>
    <message>
        <source>il valore %1 è fuori dall&apos;intervallo della colonna %2 di tipo %3</source>
        <translation>the value %1 is outside the range of the column %2 of type %3</translation>
    </message>
    <message>
        <source>la colonna %1 è di tipo %2 e non accetta il numero %3</source>
        <translation>the column %1 is of type %2 and does not take the number %3</translation>
    </message>
</context>
<context>
    <name>FolderBrowserDialog</name>
    <message>
        <source>Selezionare ....</source>
        <translation>Select ....</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Il nome della cartella scelta contiene un a capo e non può essere salvato: la cartella non è stata cambiata.</source>
        <translation>The name of the chosen folder holds a line break and cannot be saved: the folder was not changed.</translation>
    </message>
</context>
<context>
    <name>FrmAnteprima</name>
    <message>
        <source>Procedi</source>
        <translation>Proceed</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>FrmConfronto</name>
    <message>
        <source>Rating cambiati</source>
        <translation>Changed ratings</translation>
    </message>
    <message>
        <source>Cambio squadra</source>
        <translation>Changed team</translation>
    </message>
    <message>
        <source>Rookie (senza vecchio record)</source>
        <translation>Rookies (no old record)</translation>
    </message>
    <message>
        <source>Confronto Rosters</source>
        <translation>Compare rosters</translation>
    </message>
    <message>
        <source>Team</source>
        <translation>Team</translation>
    </message>
    <message>
        <source>Mostra solo:</source>
        <translation>Show only:</translation>
    </message>
    <message>
        <source>Esci</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Elenco</source>
        <translation>List</translation>
    </message>
    <message>
        <source>Grafici</source>
        <translation>Charts</translation>
    </message>
    <message numerus="yes">
        <source>%n giocatori</source>
        <translation>
            <numerusform>%n player</numerusform>
            <numerusform>%n players</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Ritirati: %n giocatori del vecchio roster senza corrispondente nel nuovo</source>
        <translation>
            <numerusform>Retired: %n player of the old roster with no match in the new one</numerusform>
            <numerusform>Retired: %n players of the old roster with no match in the new one</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FrmConsulta</name>
    <message>
        <source>Consultazione Ratings</source>
        <translation>Ratings browser</translation>
    </message>
    <message>
        <source>Team</source>
        <translation>Team</translation>
    </message>
    <message>
        <source>Cerca</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Esci</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>FrmCronologia</name>
    <message>
        <source>Data e ora</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Tabella</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Righe</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>Stato</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Cronologia</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Cartella</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Annulla fino a questa</source>
        <translation>Undo back to this</translation>
    </message>
    <message>
        <source>Ripeti fino a questa</source>
        <translation>Redo up to this</translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>annullata</source>
        <translation>undone</translation>
    </message>
</context>
<context>
    <name>FrmEsporta</name>
    <message>
        <source>Esporta modifiche</source>
        <translation>Export changes</translation>
    </message>
    <message>
        <source>La patch contiene quello che il roster mio ha cambiato rispetto alla base: una cartella NOME.qpatch da condividere.</source>
        <translation>The patch holds what roster Mine changed since the base: a NAME.qpatch folder to share.</translation>
    </message>
    <message>
        <source>Cartella</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Cartella in cui scrivere la patch</source>
        <translation>Folder to write the patch in</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Descrizione</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Esporta</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>La cartella «%1» non esiste: scegliere con «...» dove scrivere la patch.</source>
        <translation>The folder “%1” does not exist: choose with “...” where to write the patch.</translation>
    </message>
    <message>
        <source>«%1» non può essere il nome di una cartella: il nome della patch non può essere vuoto, cominciare con un punto né contenere %2</source>
        <translation>“%1” cannot be the name of a folder: the patch&apos;s name cannot be empty, begin with a dot or hold %2</translation>
    </message>
</context>
<context>
    <name>FrmGlobali</name>
    <message>
        <source>Min Originale</source>
        <translation>Original min</translation>
    </message>
    <message>
        <source>Max Originale</source>
        <translation>Original max</translation>
    </message>
    <message>
        <source>Min Nuovo</source>
        <translation>New min</translation>
    </message>
    <message>
        <source>Max Nuovo</source>
        <translation>New max</translation>
    </message>
    <message>
        <source>Modifche Globali</source>
        <translation>Global changes</translation>
    </message>
    <message>
        <source>Aggiorna</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Esci</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Impostazioni iniziali</source>
        <translation>Initial settings</translation>
    </message>
    <message>
        <source>Campo ratings</source>
        <translation>Rating</translation>
    </message>
    <message>
        <source>Filtro (non necessario)</source>
        <translation>Filter (optional)</translation>
    </message>
    <message>
        <source>Ruolo Primario</source>
        <translation>Primary position</translation>
    </message>
    <message>
        <source>Ruolo Secondario</source>
        <translation>Secondary position</translation>
    </message>
    <message>
        <source>Settaggi modifica</source>
        <translation>Change settings</translation>
    </message>
    <message>
        <source>Assegnazione</source>
        <translation>Assignment</translation>
    </message>
    <message>
        <source>Riproporzione</source>
        <translation>Rescaling</translation>
    </message>
    <message>
        <source>Assegnazione Valore</source>
        <translation>Value assignment</translation>
    </message>
    <message>
        <source>Valore</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Costante</source>
        <translation>Constant</translation>
    </message>
    <message>
        <source>Percentuale</source>
        <translation>Percentage</translation>
    </message>
    <message>
        <source>Riproporzione Valore</source>
        <translation>Value rescaling</translation>
    </message>
    <message>
        <source>Aggiornamento valori completato</source>
        <translation>Values updated</translation>
    </message>
</context>
<context>
    <name>FrmRating</name>
    <message>
        <source>Restano in uso i roster caricati prima.</source>
        <translation>The rosters loaded before stay in use.</translation>
    </message>
    <message>
        <source>%1 versione %2.%3</source>
        <translation>%1 version %2.%3</translation>
    </message>
    <message>
        <source>Percorso dove si inseriscono i due rooster da confrontare</source>
        <translation>Folders of the two rosters to compare</translation>
    </message>
    <message>
        <source>Vecchio</source>
        <translation>Old</translation>
    </message>
    <message>
        <source>Nuovo</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Aggiorna Percorsi</source>
        <translation>Refresh folders</translation>
    </message>
    <message>
        <source>Directory Archivi Vecchi</source>
        <translation>Old roster folder</translation>
    </message>
    <message>
        <source>Directory Archivi Nuovi</source>
        <translation>New roster folder</translation>
    </message>
    <message>
        <source>Team</source>
        <translation>Team</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Modifiche Team</source>
        <translation>Team changes</translation>
    </message>
    <message>
        <source>Modifiche Globali</source>
        <translation>Global changes</translation>
    </message>
    <message>
        <source>Consultazione Rating</source>
        <translation>Ratings browser</translation>
    </message>
    <message>
        <source>Azzeramento P1</source>
        <translation>Reset P1</translation>
    </message>
    <message>
        <source>Azzeramento Ratings Player 1</source>
        <translation>Reset player 1’s ratings</translation>
    </message>
    <message>
        <source>Salva P1</source>
        <translation>Save P1</translation>
    </message>
    <message>
        <source>Salva modifiche Player 1</source>
        <translation>Save player 1’s changes</translation>
    </message>
    <message>
        <source>Esci</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>PlayBook Offensivi</source>
        <translation>Offensive playbooks</translation>
    </message>
    <message>
        <source>Giocatore 1</source>
        <translation>Player 1</translation>
    </message>
    <message>
        <source>Giocatore 2</source>
        <translation>Player 2</translation>
    </message>
    <message>
        <source>La squadra ha %1 giocatori: la lista mostra solo i primi %2.</source>
        <translation>The team has %1 players: the list shows only the first %2.</translation>
    </message>
    <message>
        <source>Nessun database trovato</source>
        <translation>No database found</translation>
    </message>
</context>
<context>
    <name>FrmTeams</name>
    <message>
        <source>Order Pos</source>
        <translation>Order Pos</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Overall</source>
        <translation>Overall</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Roster Pos</source>
        <translation>Roster Pos</translation>
    </message>
    <message>
        <source>Teams</source>
        <translation>Teams</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Copia da Vecchio Roster Trade</source>
        <translation>Copy trades from the Old roster</translation>
    </message>
    <message>
        <source>Copia da Vecchio Roster Trade + Ratings</source>
        <translation>Copy trades + ratings from the Old roster</translation>
    </message>
    <message>
        <source>Editor Teams</source>
        <translation>Team editor</translation>
    </message>
    <message>
        <source>Importazioni</source>
        <translation>Imports</translation>
    </message>
    <message>
        <source>Settaggio Importazione Ratings</source>
        <translation>Ratings import settings</translation>
    </message>
    <message>
        <source>Team</source>
        <translation>Team</translation>
    </message>
    <message>
        <source>Salva Team</source>
        <translation>Save team</translation>
    </message>
    <message>
        <source>Esci</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Salva Ratings</source>
        <translation>Save ratings</translation>
    </message>
    <message>
        <source>Salva Team: %1</source>
        <translation>Save team: %1</translation>
    </message>
    <message>
        <source>Aggiornamento squadre completato</source>
        <translation>Teams updated</translation>
    </message>
    <message>
        <source>Nessun roster è caricato.

Non è stato importato nulla.</source>
        <translation>No roster is loaded.

Nothing was imported.</translation>
    </message>
    <message>
        <source>Aggiornamento squadre completato.</source>
        <translation>Teams updated.</translation>
    </message>
    <message>
        <source>Ci sono %1 player messi nei FREE AGENTS con bloccaggio ON perchè non trovati nel vecchio roster.</source>
        <translation>Players made FREE AGENTS, locked ON, because they were not found in the old roster: %1.</translation>
    </message>
    <message>
        <source>Impossibile salvare le impostazioni in %1: la scelta dei ratings non è stata salvata.</source>
        <translation>The settings cannot be saved in %1: the choice of ratings was not saved.</translation>
    </message>
</context>
<context>
    <name>FrmUnisci</name>
    <message>
        <source>Tabella</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Dall&apos;altro</source>
        <translation>From Other</translation>
    </message>
    <message>
        <source>Tenute come nel mio</source>
        <translation>Kept as in Mine</translation>
    </message>
    <message>
        <source>Conflitti</source>
        <translation>Conflicts</translation>
    </message>
    <message>
        <source>Righe appaiate</source>
        <translation>Rows paired</translation>
    </message>
    <message>
        <source>Non appaiati e note</source>
        <translation>Unmatched and notes</translation>
    </message>
    <message>
        <source>Giocatore o squadra</source>
        <translation>Player or team</translation>
    </message>
    <message>
        <source>Squadra</source>
        <translation>Team</translation>
    </message>
    <message>
        <source>Che cosa</source>
        <translation>What</translation>
    </message>
    <message>
        <source>Colonna: tutti Mio</source>
        <translation>Column: all Mine</translation>
    </message>
    <message>
        <source>Ogni conflitto della colonna scelta tiene il valore del mio</source>
        <translation>Every conflict of the chosen column keeps Mine&apos;s value</translation>
    </message>
    <message>
        <source>Colonna: tutti Altro</source>
        <translation>Column: all Other</translation>
    </message>
    <message>
        <source>Ogni conflitto della colonna scelta prende il valore dell&apos;altro</source>
        <translation>Every conflict of the chosen column takes Other&apos;s value</translation>
    </message>
    <message>
        <source>Giocatore: tutti Mio</source>
        <translation>Player: all Mine</translation>
    </message>
    <message>
        <source>Ogni conflitto del giocatore (o della squadra) scelto tiene il valore del mio</source>
        <translation>Every conflict of the chosen player (or team) keeps Mine&apos;s value</translation>
    </message>
    <message>
        <source>Giocatore: tutti Altro</source>
        <translation>Player: all Other</translation>
    </message>
    <message>
        <source>Ogni conflitto del giocatore (o della squadra) scelto prende il valore dell&apos;altro</source>
        <translation>Every conflict of the chosen player (or team) takes Other&apos;s value</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%1 in %2</translation>
    </message>
    <message>
        <source>Unisci Roster</source>
        <translation>Merge roster</translation>
    </message>
    <message>
        <source>Mio</source>
        <translation>Mine</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>Altro</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Mio è il roster Nuovo caricato, il solo che viene scritto; Altro è un roster fatto dalla stessa Base.</source>
        <translation>Mine is the New roster loaded, the only one written; Other is a roster made from the same Base.</translation>
    </message>
    <message>
        <source>Esporta modifiche...</source>
        <translation>Export changes...</translation>
    </message>
    <message>
        <source>Scrive come patch quello che il mio ha cambiato rispetto alla Base</source>
        <translation>Writes as a patch what Mine changed since the Base</translation>
    </message>
    <message>
        <source>Applica patch...</source>
        <translation>Apply patch...</translation>
    </message>
    <message>
        <source>Una patch (cartella NOME.qpatch) come Base e Altro</source>
        <translation>A patch (a NAME.qpatch folder) as Base and Other</translation>
    </message>
    <message>
        <source>Colonna</source>
        <translation>Column</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;background-color:%1&quot;&gt;&amp;nbsp;Mio&amp;nbsp;&lt;/span&gt; vince il valore del mio, &lt;span style=&quot;background-color:%2&quot;&gt;&amp;nbsp;Altro&amp;nbsp;&lt;/span&gt; quello dell&apos;altro; il valore che perde è in grigio.</source>
        <translation>&lt;span style=&quot;background-color:%1&quot;&gt;&amp;nbsp;Mine&amp;nbsp;&lt;/span&gt; wins Mine&apos;s value, &lt;span style=&quot;background-color:%2&quot;&gt;&amp;nbsp;Other&amp;nbsp;&lt;/span&gt; Other&apos;s; the value that loses is in grey.</translation>
    </message>
    <message>
        <source>Procedi</source>
        <translation>Proceed</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>M: il valore del mio; A: quello dell&apos;altro; Spazio: l&apos;altro dei due (anche per più righe scelte insieme)</source>
        <translation>M: Mine&apos;s value; A: Other&apos;s; Space: the other of the two (also for several rows chosen together)</translation>
    </message>
    <message>
        <source>Cartella del roster Base</source>
        <translation>Folder of roster Base</translation>
    </message>
    <message>
        <source>Cartella del roster Altro</source>
        <translation>Folder of roster Other</translation>
    </message>
    <message>
        <source>Cartella della patch (NOME.qpatch)</source>
        <translation>Folder of the patch (NAME.qpatch)</translation>
    </message>
    <message>
        <source>Patch «%1»: i valori prima</source>
        <translation>Patch “%1”: the values before</translation>
    </message>
    <message>
        <source>Patch «%1»: i valori dopo</source>
        <translation>Patch “%1”: the values after</translation>
    </message>
    <message>
        <source>Dalla patch</source>
        <translation>From the patch</translation>
    </message>
    <message>
        <source>Già come la patch</source>
        <translation>Already as the patch</translation>
    </message>
    <message>
        <source>Scegliere con «...» la cartella Base e la cartella Altro, oppure una patch con «Applica patch...».</source>
        <translation>Choose with “...” the Base folder and the Other folder, or a patch with “Apply patch...”.</translation>
    </message>
    <message>
        <source>%1 riga senza corrispondente</source>
        <translation>%1 row without a match</translation>
    </message>
    <message>
        <source>%1 righe senza corrispondente</source>
        <translation>%1 rows without a match</translation>
    </message>
    <message>
        <source>nessuno</source>
        <translation>none</translation>
    </message>
    <message>
        <source>%1 (PlayerId %2)</source>
        <translation>%1 (PlayerId %2)</translation>
    </message>
    <message>
        <source>%1 (%2 righe)</source>
        <translation>%1 (%2 rows)</translation>
    </message>
    <message>
        <source>%1: senza base, ogni differenza è un conflitto: %2</source>
        <translation>%1: without a base, every difference is a conflict: %2</translation>
    </message>
    <message>
        <source>Non appaiati (%1)</source>
        <translation>Unmatched (%1)</translation>
    </message>
    <message>
        <source>Colonne escluse (%1)</source>
        <translation>Columns left out (%1)</translation>
    </message>
    <message>
        <source>Tutte le squadre</source>
        <translation>All teams</translation>
    </message>
    <message>
        <source>Tutte le colonne</source>
        <translation>All columns</translation>
    </message>
    <message>
        <source>Conflitti (%1)</source>
        <translation>Conflicts (%1)</translation>
    </message>
    <message>
        <source>Conflitti (%1 di %2)</source>
        <translation>Conflicts (%1 of %2)</translation>
    </message>
    <message>
        <source>Da scrivere: %1.</source>
        <translation>To write: %1.</translation>
    </message>
    <message>
        <source>Niente da scrivere.</source>
        <translation>Nothing to write.</translation>
    </message>
    <message>
        <source>%1 Conflitti: %2 Mio, %3 Altro.</source>
        <translation>%1 Conflicts: %2 Mine, %3 Other.</translation>
    </message>
    <message>
        <source>Niente da scrivere: il roster mio ha già ogni valore scelto.</source>
        <translation>Nothing to write: roster Mine already has every value chosen.</translation>
    </message>
    <message>
        <source>Anteprima patch</source>
        <translation>Patch preview</translation>
    </message>
    <message>
        <source>Anteprima unione</source>
        <translation>Merge preview</translation>
    </message>
    <message>
        <source>

Il roster è stato riletto: rivedere i conflitti prima di procedere di nuovo.</source>
        <translation>

The roster was read again: review the conflicts before proceeding again.</translation>
    </message>
    <message>
        <source>Unione completata: %1. Nella cronologia: «%2», che «Annulla» riporta indietro.</source>
        <translation>Merge completed: %1. In the history: “%2”, which “Undo” takes back.</translation>
    </message>
    <message>
        <source>Scegliere prima con «...» la cartella Base: la patch è quello che il roster mio ha cambiato rispetto alla Base.</source>
        <translation>First choose the Base folder with “...”: the patch is what roster Mine changed since the Base.</translation>
    </message>
    <message>
        <source>Il roster mio non ha cambiato nulla rispetto alla Base: la patch «%1» in %2 è vuota.</source>
        <translation>Roster Mine changed nothing since the Base: the patch “%1” in %2 is empty.</translation>
    </message>
    <message>
        <source>Patch «%1» scritta in %2: %3 (%4).</source>
        <translation>Patch “%1” written in %2: %3 (%4).</translation>
    </message>
    <message>
        <source>

%1 non esportati: senza la riga corrispondente nell&apos;altro roster.</source>
        <translation>

%1 not exported: without the matching row in the other roster.</translation>
    </message>
    <message>
        <source>%1 giocatore o squadra</source>
        <translation>%1 player or team</translation>
    </message>
    <message>
        <source>%1 giocatori o squadre</source>
        <translation>%1 players or teams</translation>
    </message>
    <message>
        <source>

Colonne che una patch non porta: %1.</source>
        <translation>

Columns a patch does not carry: %1.</translation>
    </message>
    <message>
        <source>Nessun roster caricato: scegliere il roster Nuovo e premere «Aggiorna Percorsi» prima di unire.</source>
        <translation>No roster loaded: choose the New roster and press “Update paths” before merging.</translation>
    </message>
</context>
<context>
    <name>GridRows</name>
    <message>
        <source>Numero Maglia</source>
        <translation>Jersey number</translation>
    </message>
    <message>
        <source>Posizione</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>2 Posizione</source>
        <translation>2nd position</translation>
    </message>
    <message>
        <source>Altezza</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Overall</source>
        <translation>Overall</translation>
    </message>
    <message>
        <source>Player Value</source>
        <translation>Player Value</translation>
    </message>
    <message>
        <source>Tiro da 2</source>
        <translation>2-pt shot</translation>
    </message>
    <message>
        <source>Tiro da 3</source>
        <translation>3-pt shot</translation>
    </message>
    <message>
        <source>Tiro Libero</source>
        <translation>Free throw</translation>
    </message>
    <message>
        <source>Schiacciata</source>
        <translation>Dunk</translation>
    </message>
    <message>
        <source>Stoppata</source>
        <translation>Block</translation>
    </message>
    <message>
        <source>Rimbalzo offens.</source>
        <translation>Off. rebound</translation>
    </message>
    <message>
        <source>Rimbazlo Difen.</source>
        <translation>Def. rebound</translation>
    </message>
    <message>
        <source>Passaggio</source>
        <translation>Passing</translation>
    </message>
    <message>
        <source>Rubare Palla</source>
        <translation>Steal</translation>
    </message>
    <message>
        <source>Capacità Offen.</source>
        <translation>Off. ability</translation>
    </message>
    <message>
        <source>Capacità difens.</source>
        <translation>Def. ability</translation>
    </message>
    <message>
        <source>Velocità</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Rapidità</source>
        <translation>Quickness</translation>
    </message>
    <message>
        <source>Salto</source>
        <translation>Jumping</translation>
    </message>
    <message>
        <source>Dribbling</source>
        <translation>Dribbling</translation>
    </message>
    <message>
        <source>Forza</source>
        <translation>Strength</translation>
    </message>
    <message>
        <source>Robustezza</source>
        <translation>Durability</translation>
    </message>
    <message>
        <source>Distanza Tiro</source>
        <translation>Shooting range</translation>
    </message>
    <message>
        <source>Fatica</source>
        <translation>Fatigue</translation>
    </message>
    <message>
        <source>Inside Score</source>
        <translation>Inside Score</translation>
    </message>
    <message>
        <source>Funz. Primaria</source>
        <translation>Primary role</translation>
    </message>
    <message>
        <source>Clutch</source>
        <translation>Clutch</translation>
    </message>
    <message>
        <source>Alchimia</source>
        <translation>Chemistry</translation>
    </message>
    <message>
        <source>ThreePTAtt</source>
        <translation>ThreePTAtt</translation>
    </message>
    <message>
        <source>ThreePTSty</source>
        <translation>ThreePTSty</translation>
    </message>
    <message>
        <source>High Flyer</source>
        <translation>High Flyer</translation>
    </message>
    <message>
        <source>Play Maker</source>
        <translation>Play Maker</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>Scorer Outside</source>
        <translation>Scorer Outside</translation>
    </message>
    <message>
        <source>Scorer Inside</source>
        <translation>Scorer Inside</translation>
    </message>
    <message>
        <source>Shooter</source>
        <translation>Shooter</translation>
    </message>
    <message>
        <source>Stopper Outside</source>
        <translation>Stopper Outside</translation>
    </message>
    <message>
        <source>Stopper Inside</source>
        <translation>Stopper Inside</translation>
    </message>
    <message>
        <source>Hot Spot 0</source>
        <translation>Hot Spot 0</translation>
    </message>
    <message>
        <source>Hot Spot 1</source>
        <translation>Hot Spot 1</translation>
    </message>
    <message>
        <source>Hot Spot 2</source>
        <translation>Hot Spot 2</translation>
    </message>
    <message>
        <source>Hot Spot 3</source>
        <translation>Hot Spot 3</translation>
    </message>
    <message>
        <source>Hot Spot 4</source>
        <translation>Hot Spot 4</translation>
    </message>
    <message>
        <source>Hot Spot 5</source>
        <translation>Hot Spot 5</translation>
    </message>
    <message>
        <source>Hot Spot 6</source>
        <translation>Hot Spot 6</translation>
    </message>
    <message>
        <source>Hot Spot 7</source>
        <translation>Hot Spot 7</translation>
    </message>
    <message>
        <source>Hot Spot 8</source>
        <translation>Hot Spot 8</translation>
    </message>
    <message>
        <source>Hot Spot 9</source>
        <translation>Hot Spot 9</translation>
    </message>
    <message>
        <source>Hot Spot 10</source>
        <translation>Hot Spot 10</translation>
    </message>
    <message>
        <source>Hot Spot 11</source>
        <translation>Hot Spot 11</translation>
    </message>
    <message>
        <source>Hot Spot 12</source>
        <translation>Hot Spot 12</translation>
    </message>
    <message>
        <source>Hot Spot 13</source>
        <translation>Hot Spot 13</translation>
    </message>
    <message>
        <source>Score Area</source>
        <translation>Score Area</translation>
    </message>
    <message>
        <source>Dunk Pack</source>
        <translation>Dunk Pack</translation>
    </message>
    <message>
        <source>Superstar</source>
        <translation>Superstar</translation>
    </message>
    <message>
        <source>Valid Superstar</source>
        <translation>Valid Superstar</translation>
    </message>
    <message>
        <source>Team Vecchio</source>
        <translation>Old team</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>Il passo di cronologia %1 non si è potuto scrivere: %2.</source>
        <translation>The history step %1 could not be written: %2.</translation>
    </message>
    <message>
        <source>il file %1 contiene il passo n. %2 (i file sono stati scambiati o rinominati)</source>
        <translation>the file %1 holds step no. %2 (the files were swapped or renamed)</translation>
    </message>
    <message>
        <source>il passo n. %1 non è stato scritto dopo il passo n. %2 che la cronologia ha prima di lui (%3 è stato sostituito o viene da un&apos;altra cronologia)</source>
        <translation>step no. %1 was not written after step no. %2, which the history has before it (%3 was replaced or comes from another history)</translation>
    </message>
    <message>
        <source>il passo n. %1 è stato scritto dopo il passo n. %2, ma la cronologia ha fra i due %3, che non è al suo posto</source>
        <translation>step no. %1 was written after step no. %2, but the history has %3 between the two, which is not in its place</translation>
    </message>
    <message>
        <source>La cartella della cronologia %1 è un collegamento a un&apos;altra cartella: la cronologia non vi viene letta né scritta.</source>
        <translation>The history folder %1 is a link to another folder: the history is neither read nor written there.</translation>
    </message>
    <message>
        <source>è un collegamento, non un file</source>
        <translation>is a link, not a file</translation>
    </message>
    <message>
        <source>è danneggiato</source>
        <translation>is damaged</translation>
    </message>
    <message>
        <source>appartiene alla cartella %1</source>
        <translation>belongs to the folder %1</translation>
    </message>
    <message>
        <source>Il passo di cronologia %1 non si può leggere: %2.</source>
        <translation>The history step %1 cannot be read: %2.</translation>
    </message>
    <message>
        <source>Il passo di cronologia %1 è cambiato dopo essere stato elencato: non è stato applicato.</source>
        <translation>The history step %1 changed after it was listed: it was not applied.</translation>
    </message>
    <message>
        <source>Il passo di cronologia %1 è troppo grande per essere letto: non è stato applicato.</source>
        <translation>The history step %1 is too large to be read: it was not applied.</translation>
    </message>
    <message>
        <source>Il passo di cronologia %1 %2: %3, non verrà applicato.</source>
        <translation>The history step %1 %2: %3; it will not be applied.</translation>
    </message>
    <message>
        <source>è stato messo da parte come %1</source>
        <translation>it was set aside as %1</translation>
    </message>
    <message>
        <source>non si è potuto mettere da parte</source>
        <translation>it could not be set aside</translation>
    </message>
    <message>
        <source>Il passo di cronologia %1 non si è potuto segnare come annullato: %2.</source>
        <translation>The history step %1 could not be marked as undone: %2.</translation>
    </message>
    <message>
        <source>Il passo di cronologia %1 non si è potuto segnare come ripetuto: %2.</source>
        <translation>The history step %1 could not be marked as redone: %2.</translation>
    </message>
</context>
<context>
    <name>HistoryActions</name>
    <message>
        <source>Annullato «%1».</source>
        <translation>Undid “%1”.</translation>
    </message>
    <message>
        <source>Ripetuto «%1».</source>
        <translation>Redid “%1”.</translation>
    </message>
    <message>
        <source>Nessun roster è caricato.</source>
        <translation>No roster is loaded.</translation>
    </message>
    <message>
        <source>Non ci sono modifiche da annullare in %1.</source>
        <translation>There are no changes to undo in %1.</translation>
    </message>
    <message>
        <source>Non ci sono modifiche da ripetere in %1.</source>
        <translation>There are no changes to redo in %1.</translation>
    </message>
    <message>
        <source>La cronologia è cambiata: la modifica scelta non si può più annullare.</source>
        <translation>The history has changed: the chosen change can no longer be undone.</translation>
    </message>
    <message>
        <source>La cronologia è cambiata: la modifica scelta non si può più ripetere.</source>
        <translation>The history has changed: the chosen change can no longer be redone.</translation>
    </message>
    <message>
        <source>Saranno annullate %1 modifiche, dall&apos;ultima a questa.</source>
        <translation>%1 changes will be undone, from the last one back to this one.</translation>
    </message>
    <message>
        <source>Saranno ripetute %1 modifiche, dalla prima a questa.</source>
        <translation>%1 changes will be redone, from the first one up to this one.</translation>
    </message>
</context>
<context>
    <name>HistoryButtons</name>
    <message>
        <source>Annulla</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Annulla l&apos;ultima modifica scritta (Ctrl+Z)</source>
        <translation>Undo the last change written (Ctrl+Z)</translation>
    </message>
    <message>
        <source>Ripeti</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Ripete l&apos;ultima modifica annullata (Ctrl+Y)</source>
        <translation>Redo the last change undone (Ctrl+Y)</translation>
    </message>
    <message>
        <source>Cronologia</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Le modifiche scritte in questo roster</source>
        <translation>The changes written to this roster</translation>
    </message>
</context>
<context>
    <name>LeagueTools</name>
    <message>
        <source>Cerca</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Invio: Giocatore 1; Maiusc+Invio: Giocatore 2</source>
        <translation>Enter: Player 1; Shift+Enter: Player 2</translation>
    </message>
    <message>
        <source>Confronto Rosters</source>
        <translation>Compare rosters</translation>
    </message>
</context>
<context>
    <name>ListColumn</name>
    <message>
        <source>Alchimia</source>
        <translation>Chemistry</translation>
    </message>
    <message>
        <source>Team Vecchio</source>
        <translation>Old team</translation>
    </message>
</context>
<context>
    <name>MergeButton</name>
    <message>
        <source>Unisci Roster</source>
        <translation>Merge roster</translation>
    </message>
    <message>
        <source>Unisce al roster Nuovo quello che un altro roster, fatto dalla stessa base, ha cambiato; applica o esporta una patch</source>
        <translation>Merges into the New roster what another roster, made from the same base, has changed; applies or exports a patch</translation>
    </message>
</context>
<context>
    <name>MergeReport</name>
    <message>
        <source>%1 cella</source>
        <translation>%1 cell</translation>
    </message>
    <message>
        <source>%1 celle</source>
        <translation>%1 cells</translation>
    </message>
    <message>
        <source>%1 riga</source>
        <translation>%1 row</translation>
    </message>
    <message>
        <source>%1 righe</source>
        <translation>%1 rows</translation>
    </message>
    <message>
        <source>squadra %1</source>
        <translation>team %1</translation>
    </message>
    <message>
        <source>%1 (squadra %2)</source>
        <translation>%1 (team %2)</translation>
    </message>
    <message>
        <source>%1 (PlayerId %2)</source>
        <translation>%1 (PlayerId %2)</translation>
    </message>
    <message>
        <source>%1 (PlayerId %2, %3)</source>
        <translation>%1 (PlayerId %2, %3)</translation>
    </message>
    <message>
        <source>non trovato nel roster</source>
        <translation>not found in the roster</translation>
    </message>
    <message>
        <source>non trovati nel roster</source>
        <translation>not found in the roster</translation>
    </message>
    <message>
        <source>nuovo nell&apos;altro</source>
        <translation>new in Other</translation>
    </message>
    <message>
        <source>nuovi nell&apos;altro</source>
        <translation>new in Other</translation>
    </message>
    <message>
        <source>tolto dall&apos;altro</source>
        <translation>removed from Other</translation>
    </message>
    <message>
        <source>tolti dall&apos;altro</source>
        <translation>removed from Other</translation>
    </message>
    <message>
        <source>nuovo nel mio</source>
        <translation>new in Mine</translation>
    </message>
    <message>
        <source>nuovi nel mio</source>
        <translation>new in Mine</translation>
    </message>
    <message>
        <source>tolto dal mio</source>
        <translation>removed from Mine</translation>
    </message>
    <message>
        <source>tolti dal mio</source>
        <translation>removed from Mine</translation>
    </message>
    <message>
        <source>senza base</source>
        <translation>without a base</translation>
    </message>
    <message>
        <source>con più righe nella patch</source>
        <translation>with several rows in the patch</translation>
    </message>
    <message>
        <source>con più righe nell&apos;altro</source>
        <translation>with several rows in Other</translation>
    </message>
    <message>
        <source>con più righe nel roster</source>
        <translation>with several rows in the roster</translation>
    </message>
    <message>
        <source>con più righe nel mio</source>
        <translation>with several rows in Mine</translation>
    </message>
    <message>
        <source>%1 tenuta</source>
        <translation>%1 kept</translation>
    </message>
    <message>
        <source>%1 tenute</source>
        <translation>%1 kept</translation>
    </message>
    <message>
        <source>%1 conflitto</source>
        <translation>%1 conflict</translation>
    </message>
    <message>
        <source>%1 conflitti</source>
        <translation>%1 conflicts</translation>
    </message>
    <message>
        <source>%1 riga appaiata</source>
        <translation>%1 row paired</translation>
    </message>
    <message>
        <source>%1 righe appaiate</source>
        <translation>%1 rows paired</translation>
    </message>
    <message>
        <source>%1: %2 dalla patch, %3 come già nel roster, %4; %5</source>
        <translation>%1: %2 from the patch, %3 as already in the roster, %4; %5</translation>
    </message>
    <message>
        <source>%1: %2 dall&apos;altro, %3 come nel mio, %4; %5</source>
        <translation>%1: %2 from Other, %3 as in Mine, %4; %5</translation>
    </message>
    <message>
        <source>, %1 senza la riga corrispondente</source>
        <translation>, %1 without the matching row</translation>
    </message>
    <message>
        <source>; non appaiati: %1</source>
        <translation>; unpaired: %1</translation>
    </message>
    <message>
        <source>%1 %2 in %3</source>
        <translation>%1 %2 in %3</translation>
    </message>
    <message>
        <source>«%1» non cambia nulla: il roster ha già ogni valore scelto.</source>
        <translation>“%1” changes nothing: the roster already has every value chosen.</translation>
    </message>
    <message>
        <source>«%1» scrive %2 in %3 del roster mio: %4.</source>
        <translation>“%1” writes %2 in %3 of roster Mine: %4.</translation>
    </message>
    <message>
        <source>Conflitti: %1 con il valore della patch, %2 con quello del mio.</source>
        <translation>Conflicts: %1 with the patch&apos;s value, %2 with Mine&apos;s.</translation>
    </message>
    <message>
        <source>Conflitti: %1 con il valore dell&apos;altro, %2 con quello del mio.</source>
        <translation>Conflicts: %1 with Other&apos;s value, %2 with Mine&apos;s.</translation>
    </message>
    <message>
        <source>%1 non appaiate: nessuna riga è aggiunta né tolta.</source>
        <translation>%1 unpaired: no row is added or removed.</translation>
    </message>
    <message>
        <source> (conflitto)</source>
        <translation> (conflict)</translation>
    </message>
</context>
<context>
    <name>MessageBoxes</name>
    <message>
        <source>Sì</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ModelStatement</name>
    <message>
        <source>«%1»: la tabella %2 non è players.</source>
        <translation>“%1”: the table %2 is not players.</translation>
    </message>
    <message>
        <source>«%1»: la colonna %2 non è tra i valori del roster in memoria.</source>
        <translation>“%1”: the column %2 is not among the roster&apos;s values in memory.</translation>
    </message>
    <message>
        <source>«%1»: divisione per zero calcolando %2.</source>
        <translation>“%1”: division by zero computing %2.</translation>
    </message>
    <message>
        <source>«%1»: il risultato per %2 esce dall&apos;intervallo dei numeri del roster.</source>
        <translation>“%1”: the result for %2 leaves the range of the roster&apos;s numbers.</translation>
    </message>
    <message>
        <source>«%1»: la condizione non si può calcolare.</source>
        <translation>“%1”: the condition cannot be computed.</translation>
    </message>
    <message>
        <source>«%1»: non è un UPDATE della tabella players.</source>
        <translation>“%1”: it is not an UPDATE of the table players.</translation>
    </message>
</context>
<context>
    <name>NewFile</name>
    <message>
        <source>al suo posto c&apos;è qualcosa che non si può togliere</source>
        <translation>something that cannot be removed stands in its place</translation>
    </message>
</context>
<context>
    <name>PatchCsv</name>
    <message>
        <source>Patch non valida: %1, riga %2: %3. Non è stato scritto nulla.</source>
        <translation>Invalid patch: %1, line %2: %3. Nothing was written.</translation>
    </message>
    <message>
        <source>il file è di %1 byte, più dei %2 che una patch può avere</source>
        <translation>the file is %1 bytes, more than the %2 a patch may have</translation>
    </message>
    <message>
        <source>il byte %1 non è testo UTF-8</source>
        <translation>byte %1 is not UTF-8 text</translation>
    </message>
    <message>
        <source>la riga ha più di %1 campi</source>
        <translation>the line has more than %1 fields</translation>
    </message>
    <message>
        <source>il file ha più di %1 righe</source>
        <translation>the file has more than %1 lines</translation>
    </message>
    <message>
        <source>dopo le virgolette che chiudono un campo viene «%1» invece di una virgola</source>
        <translation>after the quotes that close a field comes “%1” instead of a comma</translation>
    </message>
    <message>
        <source>un campo è più lungo di %1 caratteri</source>
        <translation>a field is longer than %1 characters</translation>
    </message>
    <message>
        <source>le virgolette aperte qui non si chiudono prima della fine del file</source>
        <translation>the quotes opened here do not close before the end of the file</translation>
    </message>
</context>
<context>
    <name>PlayerOneColumn</name>
    <message>
        <source>Le modifiche a %1 non sono state salvate. Salvarle?</source>
        <translation>The changes to %1 have not been saved. Save them?</translation>
    </message>
    <message>
        <source>Salva P1: %1</source>
        <translation>Save P1: %1</translation>
    </message>
    <message>
        <source>I valori di %1 non sono stati salvati: le modifiche restano sullo schermo.</source>
        <translation>The values of %1 were not saved: the changes stay on the screen.</translation>
    </message>
    <message>
        <source>Nella tabella players non c&apos;è più il giocatore %1 (PlayerId %2): nessun valore è stato salvato.</source>
        <translation>The players table no longer holds player %1 (PlayerId %2): no value was saved.</translation>
    </message>
    <message>
        <source>Aggiornamento valori %1 completato</source>
        <translation>Values of %1 updated</translation>
    </message>
    <message>
        <source>Superstar</source>
        <translation>Superstar</translation>
    </message>
    <message>
        <source>Max Validsuperstar</source>
        <translation>Max Validsuperstar</translation>
    </message>
</context>
<context>
    <name>PlayerOneEditing</name>
    <message>
        <source>Il valore di «%1» è vuoto: nessun valore è stato salvato.</source>
        <translation>The value of “%1” is empty: no value was saved.</translation>
    </message>
    <message>
        <source>Il valore «%1» di «%2» è fuori dall&apos;intervallo da -32768 a 32767: nessun valore è stato salvato.</source>
        <translation>The value “%1” of “%2” is outside the range from -32768 to 32767: no value was saved.</translation>
    </message>
    <message>
        <source>Il valore «%1» di «%2» non è un numero: nessun valore è stato salvato.</source>
        <translation>The value “%1” of “%2” is not a number: no value was saved.</translation>
    </message>
</context>
<context>
    <name>PlayerSearchBox</name>
    <message>
        <source>Cerca giocatore</source>
        <translation>Search player</translation>
    </message>
</context>
<context>
    <name>PlaymapReader</name>
    <message>
        <source>la tabella è vuota</source>
        <translation>the table is empty</translation>
    </message>
    <message>
        <source>la tabella ha più di %1 righe, il massimo che il programma può tenere</source>
        <translation>the table has more than %1 rows, the most the program can hold</translation>
    </message>
    <message>
        <source>Lettura di playmap.dbf nella cartella %1 interrotta</source>
        <translation>Reading of playmap.dbf in the folder %1 interrupted</translation>
    </message>
</context>
<context>
    <name>QuadrivioDb</name>
    <message>
        <source>Uso: quadrivio-db CARTELLA ISTRUZIONE...
Esegue le istruzioni SELECT e UPDATE, nell&apos;ordine, sulle tabelle .dbf della CARTELLA.
Una SELECT stampa una riga JSON con i nomi delle colonne e poi una per ogni riga; un UPDATE stampa il numero di righe modificate.
Esempio: quadrivio-db /giochi/roster &quot;SELECT * FROM teams&quot;
</source>
        <translation>Usage: quadrivio-db FOLDER STATEMENT...
Runs the SELECT and UPDATE statements, in order, on the .dbf tables of FOLDER.
A SELECT prints a JSON line with the column names and then one for each row; an UPDATE prints the number of rows changed.
Example: quadrivio-db /games/roster &quot;SELECT * FROM teams&quot;
</translation>
    </message>
</context>
<context>
    <name>QuadrivioRoster</name>
    <message>
        <source>Uso:
  quadrivio-roster diff BASE MIO -o PATCH [--descrizione TESTO] [--numidmax N]
      Scrive nella patch PATCH.qpatch quello che MIO ha cambiato rispetto a BASE.
  quadrivio-roster apply PATCH ROSTER [--conflicts mio|altro|fail] [--numidmax N] [--dry-run]
      Applica la patch a ROSTER.
  quadrivio-roster merge BASE MIO ALTRO [--conflicts mio|altro|fail] [--numidmax N] [--dry-run]
      Unisce in MIO quello che ALTRO ha cambiato rispetto a BASE.
Un valore cambiato da entrambe le parti è un conflitto: --conflicts mio (il valore predefinito) tiene quello del roster scritto, altro prende quello dell&apos;altro roster o della patch, fail non scrive nulla ed esce con 3.
--dry-run mostra cosa cambierebbe senza scrivere. NumIdMax viene da --numidmax, altrimenti da QUADRIVIO.INI accanto al programma, altrimenti è 300.
Uscita: 0 scritto (con --dry-run: si può scrivere), 3 conflitti con --conflicts fail (non è stato scritto nulla), 1 errore (non è stato scritto nulla, salvo dove il messaggio dice altro).
</source>
        <translation>Usage:
  quadrivio-roster diff BASE MINE -o PATCH [--descrizione TEXT] [--numidmax N]
      Writes into the patch PATCH.qpatch what MINE changed since BASE.
  quadrivio-roster apply PATCH ROSTER [--conflicts mio|altro|fail] [--numidmax N] [--dry-run]
      Applies the patch to ROSTER.
  quadrivio-roster merge BASE MINE OTHER [--conflicts mio|altro|fail] [--numidmax N] [--dry-run]
      Merges into MINE what OTHER changed since BASE.
A value changed on both sides is a conflict: --conflicts mio (the default) keeps the value of the roster written, altro takes the other roster&apos;s or the patch&apos;s, fail writes nothing and exits with 3.
--dry-run shows what would change without writing. NumIdMax comes from --numidmax, else from QUADRIVIO.INI beside the program, else it is 300.
Exit: 0 written (with --dry-run: it can be written), 3 conflicts with --conflicts fail (nothing was written), 1 error (nothing was written, unless the message says otherwise).
</translation>
    </message>
    <message>
        <source>--conflicts vuole mio, altro o fail.</source>
        <translation>--conflicts wants mio, altro or fail.</translation>
    </message>
    <message>
        <source>--numidmax vuole un numero.</source>
        <translation>--numidmax wants a number.</translation>
    </message>
    <message>
        <source>-o vuole la cartella della patch da scrivere.</source>
        <translation>-o wants the folder of the patch to write.</translation>
    </message>
    <message>
        <source>--descrizione vuole un testo.</source>
        <translation>--descrizione wants a text.</translation>
    </message>
    <message>
        <source>Opzione sconosciuta: %1.</source>
        <translation>Unknown option: %1.</translation>
    </message>
    <message>
        <source>%1 vuole %2 cartelle, ne ha %3.</source>
        <translation>%1 wants %2 folders, it has %3.</translation>
    </message>
    <message>
        <source>%1 non ha --conflicts né --dry-run.</source>
        <translation>%1 has neither --conflicts nor --dry-run.</translation>
    </message>
    <message>
        <source>%1 non ha -o né --descrizione.</source>
        <translation>%1 has neither -o nor --descrizione.</translation>
    </message>
    <message>
        <source>diff vuole -o PATCH, la cartella della patch da scrivere.</source>
        <translation>diff wants -o PATCH, the folder of the patch to write.</translation>
    </message>
    <message>
        <source>Comando sconosciuto: %1.</source>
        <translation>Unknown command: %1.</translation>
    </message>
    <message>
        <source>  colonna saltata: %1</source>
        <translation>  column skipped: %1</translation>
    </message>
    <message>
        <source>  colonne senza base (ogni differenza è un conflitto): %1</source>
        <translation>  columns without a base (every difference is a conflict): %1</translation>
    </message>
    <message>
        <source> (%1 righe)</source>
        <translation> (%1 rows)</translation>
    </message>
    <message>
        <source>%1 %2 in %3</source>
        <translation>%1 %2 in %3</translation>
    </message>
    <message>
        <source>C&apos;è un conflitto e --conflicts fail: non è stato scritto nulla.</source>
        <translation>There is a conflict and --conflicts fail: nothing was written.</translation>
    </message>
    <message>
        <source>Ci sono %1 conflitti e --conflicts fail: non è stato scritto nulla.</source>
        <translation>There are %1 conflicts and --conflicts fail: nothing was written.</translation>
    </message>
    <message>
        <source>Conflitti: %1, ognuno con il valore del roster scritto.</source>
        <translation>Conflicts: %1, each with the value of the roster written.</translation>
    </message>
    <message>
        <source>Conflitti: %1, ognuno con il valore della patch.</source>
        <translation>Conflicts: %1, each with the patch&apos;s value.</translation>
    </message>
    <message>
        <source>Conflitti: %1, ognuno con il valore dell&apos;altro.</source>
        <translation>Conflicts: %1, each with the other&apos;s value.</translation>
    </message>
    <message>
        <source>Niente da scrivere: %1 è già così.</source>
        <translation>Nothing to write: %1 is already so.</translation>
    </message>
    <message>
        <source>Prova (--dry-run): scriverebbe in %1: %2. Non è stato scritto nulla.</source>
        <translation>Trial (--dry-run): it would write in %1: %2. Nothing was written.</translation>
    </message>
    <message>
        <source>
Rieseguire il comando: le tabelle saranno rilette.</source>
        <translation>
Run the command again: the tables will be read again.</translation>
    </message>
    <message>
        <source>Scritto in %1: %2. Nella cronologia: «%3».</source>
        <translation>Written in %1: %2. In the history: “%3”.</translation>
    </message>
    <message>
        <source>solo nel roster modificato: non esportato</source>
        <translation>only in the modified roster: not exported</translation>
    </message>
    <message>
        <source>solo nel roster base: non esportato</source>
        <translation>only in the base roster: not exported</translation>
    </message>
    <message>
        <source>più righe corrispondenti: non esportato</source>
        <translation>several matching rows: not exported</translation>
    </message>
    <message>
        <source>La patch %1 non ha nome: -o vuole NOME.qpatch. Non è stato scritto nulla.</source>
        <translation>The patch %1 has no name: -o wants NAME.qpatch. Nothing was written.</translation>
    </message>
    <message>
        <source>%1: %2 nella patch (%3), 0 tenute, 0 conflitti; %4</source>
        <translation>%1: %2 in the patch (%3), 0 kept, 0 conflicts; %4</translation>
    </message>
    <message>
        <source>%1 riga appaiata</source>
        <translation>%1 row paired</translation>
    </message>
    <message>
        <source>%1 righe appaiate</source>
        <translation>%1 rows paired</translation>
    </message>
    <message>
        <source>; non appaiati: %1</source>
        <translation>; unpaired: %1</translation>
    </message>
    <message>
        <source>colonna non esportata: %1</source>
        <translation>column not exported: %1</translation>
    </message>
    <message>
        <source>Patch «%1» scritta in %2: %3.</source>
        <translation>Patch “%1” written in %2: %3.</translation>
    </message>
</context>
<context>
    <name>RatingBoxes</name>
    <message>
        <source>Posizione</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>2 Posizione</source>
        <translation>2nd position</translation>
    </message>
    <message>
        <source>Overall</source>
        <translation>Overall</translation>
    </message>
    <message>
        <source>Player Value</source>
        <translation>Player Value</translation>
    </message>
    <message>
        <source>Tiro da 2</source>
        <translation>2-pt shot</translation>
    </message>
    <message>
        <source>Tiro da 3</source>
        <translation>3-pt shot</translation>
    </message>
    <message>
        <source>Tiro Libero</source>
        <translation>Free throw</translation>
    </message>
    <message>
        <source>Schiacciata</source>
        <translation>Dunk</translation>
    </message>
    <message>
        <source>Rubare Palla</source>
        <translation>Steal</translation>
    </message>
    <message>
        <source>Stoppata</source>
        <translation>Block</translation>
    </message>
    <message>
        <source>Rimbalzo offens.</source>
        <translation>Off. rebound</translation>
    </message>
    <message>
        <source>Rimbazlo Difen.</source>
        <translation>Def. rebound</translation>
    </message>
    <message>
        <source>Passaggio</source>
        <translation>Passing</translation>
    </message>
    <message>
        <source>Capacità Offen.</source>
        <translation>Off. ability</translation>
    </message>
    <message>
        <source>Capacità difens.</source>
        <translation>Def. ability</translation>
    </message>
    <message>
        <source>Velocità</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Rapidità</source>
        <translation>Quickness</translation>
    </message>
    <message>
        <source>Salto</source>
        <translation>Jumping</translation>
    </message>
    <message>
        <source>Dribbling</source>
        <translation>Dribbling</translation>
    </message>
    <message>
        <source>Forza</source>
        <translation>Strength</translation>
    </message>
    <message>
        <source>Robustezza</source>
        <translation>Durability</translation>
    </message>
    <message>
        <source>Distanza Tiro</source>
        <translation>Shooting range</translation>
    </message>
    <message>
        <source>Fatica</source>
        <translation>Fatigue</translation>
    </message>
    <message>
        <source>Inside Score</source>
        <translation>Inside Score</translation>
    </message>
    <message>
        <source>Funz. Primaria</source>
        <translation>Primary role</translation>
    </message>
    <message>
        <source>ThreePTAtt</source>
        <translation>ThreePTAtt</translation>
    </message>
    <message>
        <source>ThreePTSty</source>
        <translation>ThreePTSty</translation>
    </message>
    <message>
        <source>Superstar</source>
        <translation>Superstar</translation>
    </message>
    <message>
        <source>Valid Superstar</source>
        <translation>Valid Superstar</translation>
    </message>
    <message>
        <source>Clutch</source>
        <translation>Clutch</translation>
    </message>
    <message>
        <source>ScoreArea</source>
        <translation>ScoreArea</translation>
    </message>
    <message>
        <source>DunkPack</source>
        <translation>DunkPack</translation>
    </message>
    <message>
        <source>Alchimia</source>
        <translation>Chemistry</translation>
    </message>
    <message>
        <source>High Flyer</source>
        <translation>High Flyer</translation>
    </message>
    <message>
        <source>Play Maker</source>
        <translation>Play Maker</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>Shooter</source>
        <translation>Shooter</translation>
    </message>
    <message>
        <source>Scorer Outside</source>
        <translation>Scorer Outside</translation>
    </message>
    <message>
        <source>Scorer Inside</source>
        <translation>Scorer Inside</translation>
    </message>
    <message>
        <source>Stopper Outside</source>
        <translation>Stopper Outside</translation>
    </message>
    <message>
        <source>Stopper Inside</source>
        <translation>Stopper Inside</translation>
    </message>
    <message>
        <source>HOT SPOT 0</source>
        <translation>HOT SPOT 0</translation>
    </message>
    <message>
        <source>HOT SPOT 1</source>
        <translation>HOT SPOT 1</translation>
    </message>
    <message>
        <source>HOT SPOT 2</source>
        <translation>HOT SPOT 2</translation>
    </message>
    <message>
        <source>HOT SPOT 3</source>
        <translation>HOT SPOT 3</translation>
    </message>
    <message>
        <source>HOT SPOT 4</source>
        <translation>HOT SPOT 4</translation>
    </message>
    <message>
        <source>HOT SPOT 5</source>
        <translation>HOT SPOT 5</translation>
    </message>
    <message>
        <source>HOT SPOT 6</source>
        <translation>HOT SPOT 6</translation>
    </message>
    <message>
        <source>HOT SPOT 7</source>
        <translation>HOT SPOT 7</translation>
    </message>
    <message>
        <source>HOT SPOT 8</source>
        <translation>HOT SPOT 8</translation>
    </message>
    <message>
        <source>HOT SPOT 9</source>
        <translation>HOT SPOT 9</translation>
    </message>
    <message>
        <source>HOT SPOT 10</source>
        <translation>HOT SPOT 10</translation>
    </message>
    <message>
        <source>HOT SPOT 11</source>
        <translation>HOT SPOT 11</translation>
    </message>
    <message>
        <source>HOT SPOT 12</source>
        <translation>HOT SPOT 12</translation>
    </message>
    <message>
        <source>HOT SPOT 13</source>
        <translation>HOT SPOT 13</translation>
    </message>
</context>
<context>
    <name>RatingsCsv</name>
    <message>
        <source>Il nome &quot;%1&quot; non può essere il nome di un file: nessun file è stato scritto.</source>
        <translation>The name &quot;%1&quot; cannot be the name of a file: no file was written.</translation>
    </message>
    <message>
        <source>Impossibile scrivere %1: %2. Nessun file è stato scritto.</source>
        <translation>Cannot write %1: %2. No file was written.</translation>
    </message>
    <message>
        <source>Impossibile scrivere %1: %2.</source>
        <translation>Cannot write %1: %2.</translation>
    </message>
    <message>
        <source> %1 è stato scritto.</source>
        <translation> %1 was written.</translation>
    </message>
</context>
<context>
    <name>RosterBackup</name>
    <message>
        <source>%1 non si può leggere: %2</source>
        <translation>%1 cannot be read: %2</translation>
    </message>
    <message>
        <source>%1 non si può creare: %2</source>
        <translation>%1 cannot be created: %2</translation>
    </message>
    <message>
        <source>%1 non si può scrivere: %2</source>
        <translation>%1 cannot be written: %2</translation>
    </message>
    <message>
        <source>%1 non si può salvare su disco: %2</source>
        <translation>%1 cannot be saved to the disk: %2</translation>
    </message>
    <message>
        <source>%1 ha il giornale di una scrittura interrotta che non si è potuto sistemare</source>
        <translation>%1 has the journal of an interrupted write that could not be settled</translation>
    </message>
    <message>
        <source>La copia di sicurezza della cartella %1 non si è potuta fare (%2). Senza copia di sicurezza non si scrive: il roster non è stato modificato.</source>
        <translation>The backup of the folder %1 could not be made (%2). Without a backup nothing is written: the roster was not changed.</translation>
    </message>
    <message>
        <source>la cartella %1 non si può creare</source>
        <translation>the folder %1 cannot be created</translation>
    </message>
    <message>
        <source>la cartella %1 non si può completare</source>
        <translation>the folder %1 cannot be completed</translation>
    </message>
</context>
<context>
    <name>RosterDb</name>
    <message>
        <source>Il campo %1 del record %2 della tabella %3 non contiene un numero («%4»): l&apos;istruzione «%5» non è stata eseguita.</source>
        <translation>The field %1 of record %2 of the table %3 does not hold a number (“%4”): the statement “%5” was not executed.</translation>
    </message>
    <message>
        <source>Il risultato della SELECT è già stato chiuso.</source>
        <translation>The result of the SELECT has already been closed.</translation>
    </message>
    <message>
        <source>Nessuna riga corrente nel risultato della SELECT su %1: la lettura ha superato l&apos;ultima riga.</source>
        <translation>No current row in the result of the SELECT on %1: the reading went past the last row.</translation>
    </message>
    <message>
        <source>Il risultato della SELECT su %1 non ha il campo numero %2: i campi sono %3.</source>
        <translation>The result of the SELECT on %1 has no field number %2: there are %3 fields.</translation>
    </message>
    <message>
        <source>Il campo «%1» non è tra le colonne lette dalla SELECT su %2.</source>
        <translation>The field “%1” is not among the columns the SELECT on %2 read.</translation>
    </message>
    <message>
        <source>La connessione al database è chiusa: l&apos;istruzione «%1» non è stata eseguita.</source>
        <translation>The database connection is closed: the statement “%1” was not executed.</translation>
    </message>
    <message>
        <source>la tabella %1 non esiste: manca il file %1.dbf nella cartella %2</source>
        <translation>the table %1 does not exist: the file %1.dbf is missing from the folder %2</translation>
    </message>
    <message>
        <source>%1 è stato modificato da un altro programma dopo il caricamento: ricaricare con Aggiorna Percorsi</source>
        <translation>%1 was changed by another program after it was loaded: reload with Update paths</translation>
    </message>
    <message>
        <source>la colonna %1.%2 è di un&apos;altra tabella: l&apos;istruzione lavora sulla tabella %3</source>
        <translation>the column %1.%2 is of another table: the statement works on the table %3</translation>
    </message>
    <message>
        <source>la tabella %1 non ha la colonna %2</source>
        <translation>the table %1 has no column %2</translation>
    </message>
    <message>
        <source>la colonna %1 è di tipo %2, non numerica: %3</source>
        <translation>the column %1 is of type %2, not numeric: %3</translation>
    </message>
    <message>
        <source>NaN (non è un numero)</source>
        <translation>NaN (not a number)</translation>
    </message>
    <message>
        <source>infinito</source>
        <translation>infinity</translation>
    </message>
    <message>
        <source>meno infinito</source>
        <translation>minus infinity</translation>
    </message>
    <message>
        <source>nessuna riga è stata letta</source>
        <translation>no row was read</translation>
    </message>
    <message>
        <source>nessuna riga è stata modificata</source>
        <translation>no row was changed</translation>
    </message>
    <message>
        <source>il record %1 ha nella colonna %2 il valore %3, che non si può usare in un calcolo né in un confronto; %4</source>
        <translation>the record %1 has in the column %2 the value %3, which cannot be used in a calculation nor in a comparison; %4</translation>
    </message>
    <message>
        <source>divisione per zero</source>
        <translation>division by zero</translation>
    </message>
    <message>
        <source>risultato fuori dall&apos;intervallo dei numeri</source>
        <translation>result outside the range of numbers</translation>
    </message>
    <message>
        <source>%1 calcolando %2 per il record %3; %4</source>
        <translation>%1 computing %2 for the record %3; %4</translation>
    </message>
    <message>
        <source>la condizione %1</source>
        <translation>the condition %1</translation>
    </message>
    <message>
        <source>non le si può assegnare un numero</source>
        <translation>a number cannot be assigned to it</translation>
    </message>
    <message>
        <source>la colonna %1 è assegnata due volte</source>
        <translation>the column %1 is assigned twice</translation>
    </message>
    <message>
        <source>Stringa di connessione «%1» non riconosciuta: è attesa «FileDSN=» seguita dal percorso di un file DSN.</source>
        <translation>Connection string “%1” not recognised: “FileDSN=” followed by the path of a DSN file is expected.</translation>
    </message>
    <message>
        <source>La connessione al database è già aperta sulla cartella %1.</source>
        <translation>The database connection is already open on the folder %1.</translation>
    </message>
    <message>
        <source>La cartella del database %1 non esiste.</source>
        <translation>The database folder %1 does not exist.</translation>
    </message>
    <message>
        <source>è un UPDATE, ma qui è attesa una SELECT</source>
        <translation>it is an UPDATE, but a SELECT is expected here</translation>
    </message>
    <message>
        <source>è una SELECT, ma qui è atteso un UPDATE</source>
        <translation>it is a SELECT, but an UPDATE is expected here</translation>
    </message>
    <message>
        <source>La connessione al database è chiusa: non è stato scritto nulla.</source>
        <translation>The database connection is closed: nothing was written.</translation>
    </message>
    <message>
        <source>La tabella %1 non c&apos;è più nella cartella %2: non è stato scritto nulla.</source>
        <translation>The table %1 is no longer in the folder %2: nothing was written.</translation>
    </message>
    <message>
        <source>La connessione al database è chiusa: la tabella %1 non è stata scritta.</source>
        <translation>The database connection is closed: the table %1 was not written.</translation>
    </message>
    <message>
        <source>La tabella %1 non esiste: manca il file %1.dbf nella cartella %2.</source>
        <translation>The table %1 does not exist: the file %1.dbf is missing from the folder %2.</translation>
    </message>
    <message>
        <source>Il risultato della SELECT su %1 non ha la riga n. %2: le righe sono %3.</source>
        <translation>The result of the SELECT on %1 has no row no. %2: there are %3 rows.</translation>
    </message>
</context>
<context>
    <name>RosterHost</name>
    <message>
        <source>L&apos;unione è stata preparata per un altro roster di quello caricato.</source>
        <translation>The merge was prepared for another roster than the one loaded.</translation>
    </message>
</context>
<context>
    <name>RosterLoader</name>
    <message>
        <source>Caricamento dei roster interrotto</source>
        <translation>Loading of the rosters interrupted</translation>
    </message>
    <message>
        <source>%1 e %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>ci sono più di %1 squadre, il massimo che il programma può tenere</source>
        <translation>there are more than %1 teams, the most the program can hold</translation>
    </message>
    <message>
        <source>il roster ha più di %1 giocatori, il massimo che il programma può tenere</source>
        <translation>the roster has more than %1 players, the most the program can hold</translation>
    </message>
    <message>
        <source>la tabella ha meno righe di players: manca la riga del giocatore della riga %1 di players</source>
        <translation>the table has fewer rows than players: the row of the player of row %1 of players is missing</translation>
    </message>
    <message>
        <source>Non è indicata la cartella del roster Vecchio.</source>
        <translation>The folder of the Old roster is not given.</translation>
    </message>
    <message>
        <source>Non è indicata la cartella del roster Nuovo.</source>
        <translation>The folder of the New roster is not given.</translation>
    </message>
    <message>
        <source>Nella cartella %1 manca %2.</source>
        <translation>The folder %1 lacks %2.</translation>
    </message>
    <message>
        <source>Nella cartella %1 mancano %2.</source>
        <translation>The folder %1 lacks %2.</translation>
    </message>
    <message>
        <source>roster nuovo (%1)</source>
        <translation>new roster (%1)</translation>
    </message>
    <message>
        <source>roster vecchio (%1)</source>
        <translation>old roster (%1)</translation>
    </message>
</context>
<context>
    <name>RosterMerge</name>
    <message>
        <source>Unisci</source>
        <translation>Merge</translation>
    </message>
    <message>
        <source>rimanda a un file memo, che l&apos;unione non legge</source>
        <translation>it refers to a memo file, which the merge does not read</translation>
    </message>
    <message>
        <source>manca nel roster altro</source>
        <translation>missing from roster Other</translation>
    </message>
    <message>
        <source>%1: manca nel roster mio</source>
        <translation>%1: missing from roster Mine</translation>
    </message>
    <message>
        <source>Nel %1: %2</source>
        <translation>In %1: %2</translation>
    </message>
    <message>
        <source>non unita: manca nel roster %1</source>
        <translation>not merged: missing from roster %1</translation>
    </message>
    <message>
        <source>base</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>mio</source>
        <translation>Mine</translation>
    </message>
    <message>
        <source>altro</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>nella patch ma non nel roster: non applicato</source>
        <translation>in the patch but not in the roster: not applied</translation>
    </message>
    <message>
        <source>nuovo nel roster altro: non aggiunto</source>
        <translation>new in roster Other: not added</translation>
    </message>
    <message>
        <source>tolto dal roster altro: resta nel mio com&apos;è</source>
        <translation>removed from roster Other: stays in Mine as it is</translation>
    </message>
    <message>
        <source>nuovo nel roster mio: resta com&apos;è</source>
        <translation>new in roster Mine: stays as it is</translation>
    </message>
    <message>
        <source>tolto dal roster mio, ancora nell&apos;altro: non aggiunto</source>
        <translation>removed from roster Mine, still in Other: not added</translation>
    </message>
    <message>
        <source>non nel roster base: ogni differenza è un conflitto</source>
        <translation>not in roster Base: every difference is a conflict</translation>
    </message>
    <message>
        <source>più righe corrispondenti nella patch: non applicato</source>
        <translation>several matching rows in the patch: not applied</translation>
    </message>
    <message>
        <source>più righe corrispondenti nel roster altro: non unito</source>
        <translation>several matching rows in roster Other: not merged</translation>
    </message>
    <message>
        <source>più righe corrispondenti nel roster: non applicato</source>
        <translation>several matching rows in the roster: not applied</translation>
    </message>
    <message>
        <source>più righe corrispondenti nel roster mio: non unito</source>
        <translation>several matching rows in roster Mine: not merged</translation>
    </message>
</context>
<context>
    <name>RosterPairing</name>
    <message>
        <source>Nel %1, tabella %2.dbf, riga %3, colonna %4: %5.</source>
        <translation>In %1, table %2.dbf, row %3, column %4: %5.</translation>
    </message>
    <message>
        <source>Nel %1 la tabella %2.dbf non ha la colonna %3.</source>
        <translation>In %1 the table %2.dbf has no column %3.</translation>
    </message>
    <message>
        <source>il nome non è un testo</source>
        <translation>the name is not a text</translation>
    </message>
</context>
<context>
    <name>RosterPatch</name>
    <message>
        <source>Patch non valida: %1, riga %2: %3. Non è stato scritto nulla.</source>
        <translation>Invalid patch: %1, line %2: %3. Nothing was written.</translation>
    </message>
    <message>
        <source>il file è di %1 byte, più dei %2 di un manifesto</source>
        <translation>the file is %1 bytes, more than the %2 of a manifest</translation>
    </message>
    <message>
        <source>il byte %1 non è testo UTF-8</source>
        <translation>byte %1 is not UTF-8 text</translation>
    </message>
    <message>
        <source>«%1» non è l&apos;intestazione di una sezione</source>
        <translation>“%1” is not the heading of a section</translation>
    </message>
    <message>
        <source>la sezione [%1] compare già alla riga %2</source>
        <translation>the section [%1] already appears at line %2</translation>
    </message>
    <message>
        <source>«%1» non è né una sezione né una chiave=valore</source>
        <translation>“%1” is neither a section nor a key=value</translation>
    </message>
    <message>
        <source>una chiave prima di ogni sezione</source>
        <translation>a key before any section</translation>
    </message>
    <message>
        <source>la chiave %1 compare già alla riga %2</source>
        <translation>the key %1 already appears at line %2</translation>
    </message>
    <message>
        <source>nella sezione [%1] manca la chiave %2</source>
        <translation>the section [%1] lacks the key %2</translation>
    </message>
    <message>
        <source>%1=%2 non è un numero da 0 a %3</source>
        <translation>%1=%2 is not a number from 0 to %3</translation>
    </message>
    <message>
        <source>%1 «%2» non è un numero intero da -32768 a 32767</source>
        <translation>%1 “%2” is not a whole number from -32768 to 32767</translation>
    </message>
    <message>
        <source>il file è vuoto: manca l&apos;intestazione che comincia con @@</source>
        <translation>the file is empty: the header that starts with @@ is missing</translation>
    </message>
    <message>
        <source>la prima riga deve essere l&apos;intestazione, che comincia con @@</source>
        <translation>the first line must be the header, which starts with @@</translation>
    </message>
    <message>
        <source>dopo @@ vengono le colonne %1</source>
        <translation>after @@ come the columns %1</translation>
    </message>
    <message>
        <source>la colonna %1 dell&apos;intestazione non ha nome</source>
        <translation>column %1 of the header has no name</translation>
    </message>
    <message>
        <source>la colonna %1 è una chiave: non si cambia con una patch</source>
        <translation>the column %1 is a key: a patch does not change it</translation>
    </message>
    <message>
        <source>la colonna %1 è ripetuta</source>
        <translation>the column %1 is repeated</translation>
    </message>
    <message>
        <source>una riga aggiunta o tolta (%1): le tabelle del gioco tengono le loro righe, una patch le cambia soltanto</source>
        <translation>a row added or removed (%1): the game&apos;s tables keep their rows, a patch only changes them</translation>
    </message>
    <message>
        <source>una seconda intestazione (%1): una patch non cambia le colonne</source>
        <translation>a second header (%1): a patch does not change the columns</translation>
    </message>
    <message>
        <source>l&apos;azione «%1» non è conosciuta</source>
        <translation>the action “%1” is not known</translation>
    </message>
    <message>
        <source>la riga ha %1 campi, l&apos;intestazione %2</source>
        <translation>the line has %1 fields, the header %2</translation>
    </message>
    <message>
        <source>la stessa riga compare già alla riga %1</source>
        <translation>the same row already appears at line %1</translation>
    </message>
    <message>
        <source>«%1» non è una tabella del roster (players.dbf, appearance.dbf, teams.dbf, playmap.dbf)</source>
        <translation>“%1” is not a table of the roster (players.dbf, appearance.dbf, teams.dbf, playmap.dbf)</translation>
    </message>
    <message>
        <source>%1=%2 non dice la dimensione in byte e lo SHA-256 (64 cifre esadecimali minuscole) della tabella</source>
        <translation>%1=%2 does not give the table&apos;s size in bytes and SHA-256 (64 lower-case hexadecimal digits)</translation>
    </message>
    <message>
        <source>base</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>modificato</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>La tabella %1 del %2 non si può leggere: la patch non è stata scritta.</source>
        <translation>The table %1 of %2 cannot be read: the patch was not written.</translation>
    </message>
    <message>
        <source>%1.%2: %3, che una patch non porta</source>
        <translation>%1.%2: %3, which a patch does not carry</translation>
    </message>
    <message>
        <source>La patch %1 non si è potuta scrivere: %2.</source>
        <translation>The patch %1 could not be written: %2.</translation>
    </message>
    <message>
        <source>esiste già; scegliere un altro nome</source>
        <translation>it exists already; choose another name</translation>
    </message>
    <message>
        <source>la cartella %1 non esiste</source>
        <translation>the folder %1 does not exist</translation>
    </message>
    <message>
        <source>non si può creare una cartella in %1</source>
        <translation>a folder cannot be created in %1</translation>
    </message>
    <message>
        <source>%1 non si può scrivere (%2)</source>
        <translation>%1 cannot be written (%2)</translation>
    </message>
    <message>
        <source>la cartella non si può creare</source>
        <translation>the folder cannot be created</translation>
    </message>
    <message>
        <source>manca la sezione [%1]: non è una patch di QUADRIVIO</source>
        <translation>the section [%1] is missing: it is not a QUADRIVIO patch</translation>
    </message>
    <message>
        <source>il formato %1 non è conosciuto: questa versione legge il formato %2</source>
        <translation>the format %1 is not known: this version reads the format %2</translation>
    </message>
    <message>
        <source>la patch non ha nome</source>
        <translation>the patch has no name</translation>
    </message>
    <message>
        <source>NumIdMax=%1 non è un numero</source>
        <translation>NumIdMax=%1 is not a number</translation>
    </message>
    <message>
        <source>manca la sezione [%1] con le tabelle della base</source>
        <translation>the section [%1] with the base&apos;s tables is missing</translation>
    </message>
    <message>
        <source>«%1» non è una tabella del roster (players, appearance, teams, playmap)</source>
        <translation>“%1” is not a table of the roster (players, appearance, teams, playmap)</translation>
    </message>
    <message>
        <source>la tabella %1 è elencata due volte</source>
        <translation>the table %1 is listed twice</translation>
    </message>
    <message>
        <source>manca la sezione [%1] della tabella elencata</source>
        <translation>the section [%1] of the listed table is missing</translation>
    </message>
    <message>
        <source>il file della tabella %1 deve essere %2, non «%3»</source>
        <translation>the file of the table %1 must be %2, not “%3”</translation>
    </message>
    <message>
        <source>manca il file %1 che il manifesto elenca</source>
        <translation>the file %1 that the manifest lists is missing</translation>
    </message>
    <message>
        <source>il file ha %1 righe cambiate e %2 celle, il manifesto ne indica %3 e %4: la patch è incompleta o danneggiata</source>
        <translation>the file has %1 changed rows and %2 cells, the manifest says %3 and %4: the patch is incomplete or damaged</translation>
    </message>
    <message>
        <source>La patch %1 non c&apos;è: è attesa una cartella NOME%2.</source>
        <translation>The patch %1 is not there: a folder NAME%2 is expected.</translation>
    </message>
    <message>
        <source>Nella cartella %1 manca manifest.ini: non è una patch di QUADRIVIO. Non è stato scritto nulla.</source>
        <translation>The folder %1 lacks manifest.ini: it is not a QUADRIVIO patch. Nothing was written.</translation>
    </message>
    <message>
        <source>non applicata: manca nel roster mio</source>
        <translation>not applied: missing from roster Mine</translation>
    </message>
    <message>
        <source>manca nel roster mio</source>
        <translation>missing from roster Mine</translation>
    </message>
    <message>
        <source>è di tipo %1, che una patch non porta</source>
        <translation>it is of type %1, which a patch does not carry</translation>
    </message>
    <message>
        <source>colonna %1: %2</source>
        <translation>column %1: %2</translation>
    </message>
    <message>
        <source>la patch non la cambia</source>
        <translation>the patch does not change it</translation>
    </message>
    <message>
        <source>La patch è stata fatta con NumIdMax %1; qui i giocatori sono cercati con NumIdMax %2.</source>
        <translation>The patch was made with NumIdMax %1; here the players are looked up with NumIdMax %2.</translation>
    </message>
    <message>
        <source>La patch è stata fatta su un&apos;altra base: %1 del roster non sono le tabelle da cui è stata fatta. È applicata per valori: una cella cambia dove il roster ha ancora il valore di prima (o già quello nuovo), le altre sono conflitti.</source>
        <translation>The patch was made on another base: the roster&apos;s %1 are not the tables it was made from. It is applied by values: a cell changes where the roster still has the earlier value (or already the new one), the others are conflicts.</translation>
    </message>
    <message>
        <source>La patch è stata fatta su un&apos;altra base «%1»: %2 del roster non sono le tabelle da cui è stata fatta. È applicata per valori: una cella cambia dove il roster ha ancora il valore di prima (o già quello nuovo), le altre sono conflitti.</source>
        <translation>The patch was made on another base “%1”: the roster&apos;s %2 are not the tables it was made from. It is applied by values: a cell changes where the roster still has the earlier value (or already the new one), the others are conflicts.</translation>
    </message>
    <message>
        <source>mio</source>
        <translation>Mine</translation>
    </message>
</context>
<context>
    <name>RosterTables</name>
    <message>
        <source>roster %1 (%2)</source>
        <translation>roster %1 (%2)</translation>
    </message>
    <message>
        <source>La cartella del roster %1 non esiste: %2.</source>
        <translation>The folder of roster %1 does not exist: %2.</translation>
    </message>
    <message>
        <source>Manca la tabella %1.dbf nel %2: non è stato scritto nulla.</source>
        <translation>The table %1.dbf is missing from %2: nothing was written.</translation>
    </message>
    <message>
        <source>La tabella %1.dbf del %2 non si può leggere: %3</source>
        <translation>The table %1.dbf of %2 cannot be read: %3</translation>
    </message>
</context>
<context>
    <name>RosterWrite</name>
    <message>
        <source>Nessun roster è caricato.</source>
        <translation>No roster is loaded.</translation>
    </message>
    <message>
        <source>Il file %1 è di sola lettura: la modifica non si può scrivere. Non è stato scritto nulla.</source>
        <translation>The file %1 is read-only: the change cannot be written. Nothing was written.</translation>
    </message>
    <message>
        <source>La tabella %1 non si è potuta rileggere per la cronologia.</source>
        <translation>The table %1 could not be read again for the history.</translation>
    </message>
    <message>
        <source> La modifica è scritta, ma non si potrà annullare.</source>
        <translation> The change is written, but it cannot be undone.</translation>
    </message>
    <message>
        <source>Impossibile annullare «%1»: %2</source>
        <translation>Cannot undo “%1”: %2</translation>
    </message>
    <message>
        <source>Impossibile ripetere «%1»: %2</source>
        <translation>Cannot redo “%1”: %2</translation>
    </message>
    <message>
        <source>la tabella %1 non c&apos;è più nella cartella %2.</source>
        <translation>the table %1 is no longer in the folder %2.</translation>
    </message>
    <message>
        <source>appartiene a un&apos;altra tabella %1</source>
        <translation>belongs to another table %1</translation>
    </message>
    <message>
        <source>la tabella %1 non è quella su cui la modifica è stata fatta (ha altre colonne).</source>
        <translation>the table %1 is not the one the change was made on (it has other columns).</translation>
    </message>
    <message>
        <source>la tabella %1 è cambiata dopo la modifica: è di %2 byte invece di %3. Non è stato scritto nulla.</source>
        <translation>the table %1 changed after the change: it is %2 bytes instead of %3. Nothing was written.</translation>
    </message>
    <message>
        <source>le tabelle hanno già i byte di dopo questo passo, ma il passo è di una versione precedente del programma e non permette di riconoscere la tabella su cui è stato fatto. Non è stato scritto nulla.</source>
        <translation>the tables already have the bytes of after this step, but the step is of an earlier version of the program and does not tell the table it was made on. Nothing was written.</translation>
    </message>
    <message>
        <source>la tabella %1 ha già, nei punti del passo, i byte di dopo di esso, ma non è la tabella di allora: è stata cambiata altrove o al suo posto c&apos;è un altro file. Non è stato scritto nulla.</source>
        <translation>the table %1 already has, at the step&apos;s places, the bytes of after it, but it is not the table of then: it was changed elsewhere or another file stands in its place. Nothing was written.</translation>
    </message>
    <message>
        <source>la tabella %1 non è quella su cui la modifica è stata fatta: i byte intorno ai punti cambiati sono diversi (forse al suo posto c&apos;è un altro file). Non è stato scritto nulla.</source>
        <translation>the table %1 is not the one the change was made on: the bytes around the changed places differ (perhaps another file stands in its place). Nothing was written.</translation>
    </message>
    <message>
        <source>Non ci sono modifiche da annullare nella cartella %1.</source>
        <translation>There are no changes to undo in the folder %1.</translation>
    </message>
    <message>
        <source>Non ci sono modifiche da ripetere nella cartella %1.</source>
        <translation>There are no changes to redo in the folder %1.</translation>
    </message>
    <message>
        <source>La cronologia è cambiata dopo la domanda: la modifica da annullare ora è «%1». Non è stato annullato nulla.</source>
        <translation>The history changed after the question: the change to undo is now “%1”. Nothing was undone.</translation>
    </message>
    <message>
        <source>La cronologia è cambiata dopo la domanda: la modifica da ripetere ora è «%1». Non è stato ripetuto nulla.</source>
        <translation>The history changed after the question: the change to redo is now “%1”. Nothing was redone.</translation>
    </message>
    <message>
        <source>la cronologia della cartella non è in ordine: %1. Non è stato scritto nulla.</source>
        <translation>the folder&apos;s history is out of order: %1. Nothing was written.</translation>
    </message>
    <message>
        <source>il passo della cronologia è danneggiato.</source>
        <translation>the history step is damaged.</translation>
    </message>
    <message>
        <source>Le tabelle erano già come dopo questo passo: la cronologia è stata allineata.</source>
        <translation>The tables were already as after this step: the history was brought in line.</translation>
    </message>
    <message>
        <source>Comandi scritti prima dell&apos;errore: %1 su %2; i successivi non sono stati eseguiti.</source>
        <translation>Commands written before the error: %1 of %2; the following ones were not executed.</translation>
    </message>
    <message>
        <source>Tabelle scritte prima dell&apos;errore: %1; le altre sono come prima. «Annulla» riporta anche quelle com&apos;erano.</source>
        <translation>Tables written before the error: %1; the others are as they were. “Undo” brings those back too.</translation>
    </message>
    <message>
        <source>Il roster non è stato modificato.</source>
        <translation>The roster was not changed.</translation>
    </message>
    <message>
        <source>

Cartella scritta: %1, quella caricata (la cartella indicata nella casella non è ancora stata caricata).</source>
        <translation>

Folder written: %1, the loaded one (the folder given in the box has not been loaded yet).</translation>
    </message>
    <message>
        <source>Annullare «%1» del %2?</source>
        <translation>Undo “%1” of %2?</translation>
    </message>
    <message>
        <source>Ripetere «%1» del %2?</source>
        <translation>Redo “%1” of %2?</translation>
    </message>
</context>
<context>
    <name>SqlError</name>
    <message>
        <source>Errore di sintassi alla posizione %1 di «%2»: %3.</source>
        <translation>Syntax error at position %1 of “%2”: %3.</translation>
    </message>
    <message>
        <source>Errore alla posizione %1 di «%2»: %3.</source>
        <translation>Error at position %1 of “%2”: %3.</translation>
    </message>
</context>
<context>
    <name>SqlExpression</name>
    <message>
        <source>la colonna %1 è di tipo %2, non numerica</source>
        <translation>the column %1 is of type %2, not numeric</translation>
    </message>
    <message>
        <source>&apos;%1&apos; è un testo, non un numero</source>
        <translation>&apos;%1&apos; is a text, not a number</translation>
    </message>
    <message>
        <source>non si può usare in un calcolo</source>
        <translation>it cannot be used in a calculation</translation>
    </message>
    <message>
        <source>non si può confrontare con un numero</source>
        <translation>it cannot be compared with a number</translation>
    </message>
    <message>
        <source>non si può assegnare a una colonna numerica</source>
        <translation>it cannot be assigned to a numeric column</translation>
    </message>
</context>
<context>
    <name>SqlLexer</name>
    <message>
        <source>il numero %1 è troppo grande</source>
        <translation>the number %1 is too large</translation>
    </message>
    <message>
        <source>il numero %1 è troppo vicino a zero per essere rappresentato</source>
        <translation>the number %1 is too close to zero to be represented</translation>
    </message>
    <message>
        <source>manca l&apos;apice che chiude il testo iniziato qui</source>
        <translation>the quote that closes the text begun here is missing</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>carattere %1 non ammesso</source>
        <translation>character %1 not allowed</translation>
    </message>
</context>
<context>
    <name>SqlParser</name>
    <message>
        <source>«%1…»</source>
        <translation>“%1…”</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>atteso %1</source>
        <translation>expected %1</translation>
    </message>
    <message>
        <source>%1 dopo %2, ma l&apos;istruzione è finita</source>
        <translation>%1 after %2, but the statement ended</translation>
    </message>
    <message>
        <source>%1 dopo %2, trovato %3</source>
        <translation>%1 after %2, found %3</translation>
    </message>
    <message>
        <source>%1, ma l&apos;istruzione è finita</source>
        <translation>%1, but the statement ended</translation>
    </message>
    <message>
        <source>%1, trovato %2</source>
        <translation>%1, found %2</translation>
    </message>
    <message>
        <source>sono ammesse solo le istruzioni SELECT e UPDATE</source>
        <translation>only the statements SELECT and UPDATE are allowed</translation>
    </message>
    <message>
        <source>ORDER BY è ammesso solo in una SELECT: un UPDATE cambia le righe in ogni caso</source>
        <translation>ORDER BY is allowed only in a SELECT: an UPDATE changes the rows in any order</translation>
    </message>
    <message>
        <source>attesa la fine dell&apos;istruzione</source>
        <translation>expected the end of the statement</translation>
    </message>
    <message>
        <source>atteso &apos;=&apos;</source>
        <translation>expected &apos;=&apos;</translation>
    </message>
    <message>
        <source>atteso il nome di una tabella</source>
        <translation>expected the name of a table</translation>
    </message>
    <message>
        <source>atteso il nome di una colonna</source>
        <translation>expected the name of a column</translation>
    </message>
    <message>
        <source>qui va una condizione, per esempio un confronto come Overall &gt; 80</source>
        <translation>a condition goes here, for example a comparison such as Overall &gt; 80</translation>
    </message>
    <message>
        <source>qui va un numero, una colonna o un testo, non una condizione</source>
        <translation>a number, a column or a text goes here, not a condition</translation>
    </message>
    <message>
        <source>espressione annidata oltre %1 livelli</source>
        <translation>expression nested deeper than %1 levels</translation>
    </message>
    <message>
        <source>due confronti di seguito: vanno uniti con AND</source>
        <translation>two comparisons in a row: join them with AND</translation>
    </message>
    <message>
        <source>attesa &apos;)&apos;</source>
        <translation>expected &apos;)&apos;</translation>
    </message>
    <message>
        <source>atteso un numero, una colonna o &apos;(&apos;</source>
        <translation>expected a number, a column or &apos;(&apos;</translation>
    </message>
</context>
<context>
    <name>TableLock</name>
    <message>
        <source>La tabella %1 è in uso da un altro programma: riprovare</source>
        <translation>The table %1 is in use by another program: try again</translation>
    </message>
    <message>
        <source> Vi si scrive il giornale delle modifiche, che finirebbe nell&apos;altro file.</source>
        <translation> The journal of the changes is written into it, and would end up in the other file.</translation>
    </message>
    <message>
        <source>La tabella %1 non si può riservare per la scrittura: il file di blocco %2 %3.%4 Non è stato scritto nulla; per scrivere nella tabella, chiusi gli altri programmi, va tolto dalla cartella (sarà ricreato).</source>
        <translation>The table %1 cannot be reserved for writing: its lock file %2: %3.%4 Nothing was written; to write to the table, close the other programs and remove it from the folder (it will be made again).</translation>
    </message>
    <message>
        <source>La tabella %1 non si può riservare per la scrittura: il file %2 non si può creare o aprire (%3). Non è stato scritto nulla.</source>
        <translation>The table %1 cannot be reserved for writing: the file %2 cannot be created or opened (%3). Nothing was written.</translation>
    </message>
</context>
<context>
    <name>TableReading</name>
    <message>
        <source>tabella %1</source>
        <translation>table %1</translation>
    </message>
    <message>
        <source>riga %1</source>
        <translation>row %1</translation>
    </message>
    <message>
        <source>colonna %1</source>
        <translation>column %1</translation>
    </message>
    <message>
        <source>manca il valore (Null), serve un numero</source>
        <translation>the value is missing (Null), a number is needed</translation>
    </message>
    <message>
        <source>il valore è un testo, serve un numero</source>
        <translation>the value is a text, a number is needed</translation>
    </message>
    <message>
        <source>il testo «%1» non è un numero</source>
        <translation>the text “%1” is not a number</translation>
    </message>
    <message>
        <source>il valore %1 non sta tra -32768 e 32767</source>
        <translation>the value %1 is not between -32768 and 32767</translation>
    </message>
    <message>
        <source>la colonna manca</source>
        <translation>the column is missing</translation>
    </message>
    <message>
        <source>manca il testo (Null)</source>
        <translation>the text is missing (Null)</translation>
    </message>
    <message>
        <source>la colonna non contiene un testo</source>
        <translation>the column does not hold a text</translation>
    </message>
</context>
<context>
    <name>TeamScopeEntry</name>
    <message>
        <source>Tutte le squadre della lega</source>
        <translation>All the league&apos;s teams</translation>
    </message>
    <message>
        <source>Tutte le squadre della lega + free agents</source>
        <translation>All the league&apos;s teams + free agents</translation>
    </message>
</context>
<context>
    <name>WritePreview</name>
    <message>
        <source>squadra %1</source>
        <translation>team %1</translation>
    </message>
    <message>
        <source>%1 giocatori aggiornati dal vecchio roster: %2 cambiano squadra, %3 diventano FREE AGENTS perché non trovati.</source>
        <translation>Players updated from the old roster: %1; %2 change team, %3 become FREE AGENTS because they were not found.</translation>
    </message>
    <message>
        <source>%1 giocatori non hanno un corrispondente nel vecchio roster: diventano FREE AGENTS con bloccaggio ON.</source>
        <translation>Players without a match in the old roster: %1; they become FREE AGENTS, locked ON.</translation>
    </message>
    <message>
        <source>%1 FREE AGENTS non trovati nel vecchio roster restano tali, con bloccaggio ON.</source>
        <translation>FREE AGENTS not found in the old roster: %1; they stay so, locked ON.</translation>
    </message>
    <message>
        <source>Cambiano squadra:</source>
        <translation>Changing team:</translation>
    </message>
    <message>
        <source>Diventano FREE AGENTS (non trovati nel vecchio roster):</source>
        <translation>Becoming FREE AGENTS (not found in the old roster):</translation>
    </message>
    <message>
        <source>Restano FREE AGENTS, con bloccaggio ON (non trovati nel vecchio roster):</source>
        <translation>Staying FREE AGENTS, locked ON (not found in the old roster):</translation>
    </message>
    <message>
        <source>Ratings copiati (giocatori il cui valore cambia):</source>
        <translation>Ratings copied (players whose value changes):</translation>
    </message>
    <message>
        <source>Nessun giocatore corrisponde al filtro: il comando non cambierà nessun valore.</source>
        <translation>No player matches the filter: the command will change no value.</translation>
    </message>
    <message>
        <source>%1 giocatori; %2 da %3 a %4</source>
        <translation>Players: %1; %2 from %3 to %4</translation>
    </message>
    <message>
        <source>%1 di questi giocatori mantengono il valore che hanno.</source>
        <translation>Of these players, %1 keep the value they have.</translation>
    </message>
    <message>
        <source>Attenzione: nuovi valori fuori dall&apos;intervallo %1 (giocatori: %2).</source>
        <translation>Warning: new values outside the range %1 (players: %2).</translation>
    </message>
    <message>
        <source>Escono dall&apos;intervallo %1:</source>
        <translation>Leaving the range %1:</translation>
    </message>
</context>
<context>
    <name>WritePreviews</name>
    <message>
        <source>Anteprima non disponibile.</source>
        <translation>Preview not available.</translation>
    </message>
    <message>
        <source>Anteprima importazione</source>
        <translation>Import preview</translation>
    </message>
    <message>
        <source>Anteprima modifica globale</source>
        <translation>Global change preview</translation>
    </message>
</context>
<context>
    <name>fOffPlayBook</name>
    <message>
        <source>Offensive 1</source>
        <translation>Offense 1</translation>
    </message>
    <message>
        <source>Offensive 2</source>
        <translation>Offense 2</translation>
    </message>
    <message>
        <source>Offensive 3</source>
        <translation>Offense 3</translation>
    </message>
    <message>
        <source>Offensive 4</source>
        <translation>Offense 4</translation>
    </message>
    <message>
        <source>Gestione PlayBook</source>
        <translation>Playbooks</translation>
    </message>
    <message>
        <source>Il file si puo&apos; trovare nella cartella CurrentDB,OriginalDB,WorkingDB</source>
        <translation>The file is in the folder CurrentDB, OriginalDB or WorkingDB</translation>
    </message>
    <message>
        <source>Percorso file PLAYMAP.DBF.</source>
        <translation>PLAYMAP.DBF file path.</translation>
    </message>
    <message>
        <source>Aggiorna Percorsi</source>
        <translation>Update paths</translation>
    </message>
    <message>
        <source>Team</source>
        <translation>Team</translation>
    </message>
    <message>
        <source>Salva Team</source>
        <translation>Save team</translation>
    </message>
    <message>
        <source>Esci</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>%1 Le liste restano disattivate.</source>
        <translation>%1 The lists stay disabled.</translation>
    </message>
    <message>
        <source>Nessuna tabella playmap.dbf è caricata: non è stato scritto nulla.</source>
        <translation>No playmap.dbf table is loaded: nothing was written.</translation>
    </message>
    <message>
        <source>La squadra %1 (numero %2) non ha una riga in playmap.dbf: non è stato scritto nulla.</source>
        <translation>The team %1 (number %2) has no row in playmap.dbf: nothing was written.</translation>
    </message>
    <message>
        <source>PlayBook: %1</source>
        <translation>Playbook: %1</translation>
    </message>
    <message>
        <source>La riga della squadra %1 (numero %2) non è più in playmap.dbf, che è cambiata dopo il caricamento: non è stato salvato nulla. &quot;Aggiorna Percorsi&quot; la rilegge.</source>
        <translation>The row of the team %1 (number %2) is no longer in playmap.dbf, which changed after it was loaded: nothing was saved. &quot;Update paths&quot; reads it again.</translation>
    </message>
    <message>
        <source>Aggiornamento schemi squadre completato</source>
        <translation>Team playbooks updated</translation>
    </message>
    <message>
        <source>Directory PLAYMAP.DBF</source>
        <translation>PLAYMAP.DBF folder</translation>
    </message>
</context>
<context>
    <name>fSuperstar</name>
    <message>
        <source>1- PlayMaker</source>
        <translation>1 - PlayMaker</translation>
    </message>
    <message>
        <source>2 - Score Outside</source>
        <translation>2 - Score Outside</translation>
    </message>
    <message>
        <source>4 - Highflyer</source>
        <translation>4 - Highflyer</translation>
    </message>
    <message>
        <source>8 - Shooter</source>
        <translation>8 - Shooter</translation>
    </message>
    <message>
        <source>16 - Stopper Outside</source>
        <translation>16 - Stopper Outside</translation>
    </message>
    <message>
        <source>32 - Power</source>
        <translation>32 - Power</translation>
    </message>
    <message>
        <source>64 - Scorer Inside</source>
        <translation>64 - Scorer Inside</translation>
    </message>
    <message>
        <source>128 - Stopper Inside</source>
        <translation>128 - Stopper Inside</translation>
    </message>
    <message>
        <source>Impostazioni Superstar</source>
        <translation>Superstar settings</translation>
    </message>
    <message>
        <source>Aggiorna</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Il numero non è decimale.</source>
        <translation>The number is not decimal.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
</context>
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
