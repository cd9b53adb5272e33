setTimeout(() => 0, Infinity); setInterval(() => 0, -Infinity); setTimeout(() => 0, NaN);
