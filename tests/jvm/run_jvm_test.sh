#!/usr/bin/env bash
# Runs the bridge test in `java -Xcheck:jni` and checks what the VM and the library say:
#  - the test's own checks (exit status);
#  - no -Xcheck:jni WARNING or FATAL line (a phone's runtime aborts where a desktop VM warns);
#  - the library exports exactly the natives the Java classes declare (nm -D against javap),
#    and the phone's activity declares the same natives as the stand-in.
set -uo pipefail
java=$1 javap=$2 nm=$3 lib=$4 classes=$5 search=$6 work=$7 phone_activity=$8
phone_dir=$(dirname "$phone_activity")
status=0
rm -rf "$work" && mkdir -p "$work/data"

"$java" -Xcheck:jni -Djava.awt.headless=true -Dorg.pond.bubble.library="$lib" \
    -cp "$classes/launcher" org.pond.bubble.launch.Main "$classes/host" "$search" "$work/data" \
    >"$work/output.txt" 2>&1
java_status=$?
cat "$work/output.txt"
if [[ $java_status -ne 0 ]]; then
    echo "jvm test: the Java VM exited with $java_status"
    status=1
fi
if grep -nE '^(WARNING|FATAL)|(WARNING|FATAL ERROR) in native method' "$work/output.txt"; then
    echo "jvm test: -Xcheck:jni reported the lines above"
    status=1
fi

# Java_ names the natives of a class map to (no overloads, no '_' in the names used).
natives() {  # class
    "$javap" -p -cp "$classes/host" "$1" | grep -E '\bnative\b' |
        sed -E 's/.* ([A-Za-z0-9_]+)\(.*/\1/' | sed "s|^|Java_$(echo "$1" | tr . _)_|"
}
expected=$( { natives org.pond.bubble.AppActivity; natives org.pond.bubble.test.GameDriver; } | sort)
exported=$("$nm" -D --defined-only "$lib" | awk '$3 ~ /^Java_/ {print $3}' | sort)
if [[ "$expected" != "$exported" ]]; then
    echo "jvm test: exported natives differ from the Java declarations"
    diff <(echo "$expected") <(echo "$exported")
    status=1
else
    echo "ok - exported natives match the Java declarations: $(echo $exported)"
fi
if ! "$nm" -D --defined-only "$lib" | awk '{print $3}' | grep -qx JNI_OnLoad; then
    echo "jvm test: JNI_OnLoad is not exported"
    status=1
fi
# The phone's activity: the same native methods as the stand-in.
phone=$(grep -E '^\s*(public|private|protected)?\s*(static\s+)?native\s' "$phone_activity" |
    sed -E 's/.* ([A-Za-z0-9_]+)\(.*/\1/' | sort)
stand_in=$(natives org.pond.bubble.AppActivity | sed 's/^Java_org_pond_bubble_AppActivity_//' | sort)
if [[ "$phone" != "$stand_in" ]]; then
    echo "jvm test: the phone's AppActivity declares other natives than the stand-in"
    diff <(echo "$stand_in") <(echo "$phone")
    status=1
else
    echo "ok - the phone's AppActivity declares the same natives"
fi
# The phone's ad classes: the same public static methods (name, parameter and result types).
statics_javap() {  # class
    "$javap" -cp "$classes/host" "$1" | grep -E '^\s*public static ' |
        sed -E 's/^\s*public static ([a-z]+) ([A-Za-z]+)\((.*)\);/\2(\3) \1/; s/java\.lang\.String/String/g; s/, /,/g' | sort
}
statics_source() {  # file
    grep -E '^\s*public static (void|boolean) [A-Za-z]+\(' "$1" |
        sed -E 's/^\s*public static ([a-z]+) ([A-Za-z]+)\(([^)]*)\).*/\2(\3) \1/' |
        sed -E 's/([A-Za-z]+) [a-z][A-Za-z]*([,)])/\1\2/g; s/final //g; s/, /,/g' | sort
}
for cls in AdControlAdmob AdControlFB; do
    a=$(statics_javap org.pond.bubble.$cls)
    b=$(statics_source "$phone_dir/$cls.java")
    if [[ "$a" != "$b" ]]; then
        echo "jvm test: the phone's $cls has other static methods than the stand-in"
        diff <(echo "$a") <(echo "$b")
        status=1
    else
        echo "ok - the phone's $cls has the stand-in's $(echo "$a" | wc -l) static methods"
    fi
done
exit $status
